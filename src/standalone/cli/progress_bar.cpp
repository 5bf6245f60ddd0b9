/*
 * Redraws one status line on standard error, at most once per 50 ms, and wipes it on destruction
 * if anything was drawn.
 */
#include "standalone/cli/progress_bar.h"

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/unicode.h"
#include "utility/numeric.h"

namespace foliant::standalone {
namespace {

constexpr int kWidth = 30;
constexpr std::chrono::milliseconds kBetweenDrawings{50};
constexpr const char* kEraseToEnd = "\x1B[K";

}  // namespace

ProgressBar::ProgressBar(bool wanted) : enabled_(wanted && isatty(STDERR_FILENO)) {}

ProgressBar::~ProgressBar() {
  if (drawn_) std::fprintf(stderr, "\r%s", kEraseToEnd);
}

void ProgressBar::Show(double done, std::u16string_view status) {
  if (!enabled_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first call draws at once; a later one inside the interval is dropped, not queued.
  if (drawn_ && now < nextDrawing_) return;
  drawn_ = true;
  nextDrawing_ = now + kBetweenDrawings;

  // At 0.5 this makes 15 marks, which the resize fills up with 15 dashes.
  std::string bar(Truncate<size_t>(done * kWidth), '#');
  bar.resize(kWidth, '-');
  std::fprintf(stderr, "\r[%s] %3d%%  %s%s", bar.c_str(), Truncate<int>(done * 100),
               platform::ToUtf8(status).c_str(), kEraseToEnd);
}

}  // namespace foliant::standalone
