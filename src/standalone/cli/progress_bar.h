#pragma once

#include <chrono>
#include <string_view>

namespace foliant::standalone {

/// One line on standard error that is redrawn in place. Off a terminal it shows nothing.
class ProgressBar {
 public:
  explicit ProgressBar(bool wanted);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  /// Erases the line.
  ~ProgressBar();

  /// `done` runs from 0 to 1.
  void Show(double done, std::u16string_view status);

 private:
  bool enabled_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point nextDrawing_;
};

}  // namespace foliant::standalone
