#include <malloc.h>

#include <cstdio>

#include "standalone/cli/console_user.h"
#include "standalone/cli/conversion.h"
#include "standalone/cli/failure.h"
#include "standalone/cli/help.h"

namespace foliant::standalone {
namespace {

/// How much more the heap takes from the system each time it grows, and keeps when memory is freed.
/// A page frees most of what it took; handing that back at once makes the next page fault it in
/// again, which costs more than some pages take to convert.
constexpr int kHeapTopPad = 16 << 20;

void Run(const Arguments& arguments) {
  if (arguments.action == Action::Version) {
    std::puts("foliant " FOLIANT_VERSION);
  } else if (arguments.action == Action::Help) {
    ConsoleUser user(false);
    std::fputs(HelpText(Application(user)).c_str(), stdout);
  } else {
    Convert(arguments);
  }
}

int Report(ExitCode code, const char* text) {
  std::fprintf(stderr, "foliant: %s\n", text);
  return static_cast<int>(code);
}

}  // namespace
}  // namespace foliant::standalone

int main(int argc, char** argv) {
  using namespace foliant::standalone;
  mallopt(M_TOP_PAD, kHeapTopPad);
  try {
    Run(ParseArguments({argv + 1, argv + argc}));
    return static_cast<int>(ExitCode::Success);
  } catch (const Failure& failure) {
    return Report(failure.Code(), failure.what());
  } catch (const std::exception& error) {
    return Report(ExitCode::Failed, error.what());
  }
}
