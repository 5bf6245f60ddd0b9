#include <cstdio>
#include <new>

#include "standalone/cli/console_user.h"
#include "standalone/cli/conversion.h"
#include "standalone/cli/failure.h"
#include "standalone/cli/help.h"

namespace foliant::standalone {
namespace {

void Run(const Arguments& arguments) {
  if (arguments.action == Action::Version) {
    std::puts("foliant " FOLIANT_VERSION);
  } else if (arguments.action == Action::Help) {
    ConsoleUser user(false);
    std::fputs(HelpText(Application(user)).c_str(), stdout);
  } else {
    CatchInterrupts();
    Convert(arguments);
  }
}

/// After a signal, whatever has failed has failed because of it.
int Report(ExitCode code, const char* text) {
  const int signal = CaughtSignal();
  std::fprintf(stderr, "foliant: %s\n", signal ? "cancelled; nothing was written" : text);
  return signal ? ExitCodeAfter(signal) : static_cast<int>(code);
}

}  // namespace
}  // namespace foliant::standalone

int main(int argc, char** argv) {
  using namespace foliant::standalone;
  try {
    Run(ParseArguments({argv + 1, argv + argc}));
    return static_cast<int>(ExitCode::Success);
  } catch (const Failure& failure) {
    return Report(failure.Code(), failure.what());
  } catch (const std::bad_alloc&) {
    return Report(ExitCode::Failed, "out of memory");
  } catch (const std::exception& error) {
    return Report(ExitCode::Failed, error.what());
  }
}
