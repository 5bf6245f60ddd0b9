#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace foliant::test {

struct ProcessSetup {
  bool onTerminal = false;  ///< Whether standard error is one.
  rlim_t fileSizeLimit = RLIM_INFINITY;
};

struct Outcome {
  int exitCode = -1;  ///< -1 when a signal has killed it.
  std::string output;
  std::string errors;
};

/// The `foliant` command, running in `folder`. It has no superuser's right to ignore permissions.
class CommandProcess {
 public:
  CommandProcess(const std::filesystem::path& folder, std::vector<std::string> arguments,
                 const ProcessSetup& setup = {});
  CommandProcess(const CommandProcess&) = delete;
  CommandProcess& operator=(const CommandProcess&) = delete;
  ~CommandProcess();

  /// Returns once standard error has shown `text`, or has ended.
  void AwaitError(std::string_view text);
  void Signal(int signal) const;
  Outcome Wait();

 private:
  pid_t process_ = 0;
  int output_ = -1;
  int errors_ = -1;
  Outcome outcome_;
};

}  // namespace foliant::test
