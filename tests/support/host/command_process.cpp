/*
 * Runs the command as a child process and collects what it prints. The constructor forks and
 * connects both output streams; standard error may be a pseudo-terminal instead of a pipe.
 * AwaitError and Wait add to the same stored outcome, so text read while waiting for a message is
 * still in the final result.
 */
#include "support/host/command_process.h"

#include <linux/capability.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <system_error>

#include "standalone/app/plugin_module.h"

namespace foliant::test {
namespace {

void Check(int result) {
  if (result < 0) throw std::system_error(errno, std::generic_category());
}

struct Channel {
  explicit Channel(bool terminal) {
    Check(terminal ? openpty(&ends[0], &ends[1], nullptr, nullptr, nullptr) : pipe(ends.data()));
  }

  std::array<int, 2> ends{};  ///< To read and to write.
};

/// False at the end.
bool ReadMore(int file, std::string& text) {
  // A pseudo-terminal whose writers are gone makes read fail on Linux rather than return 0, so a
  // negative count is an end too.
  std::array<char, 4096> buffer{};
  const ssize_t count = read(file, buffer.data(), buffer.size());
  if (count > 0) text.append(buffer.data(), count);
  return count > 0;
}

}  // namespace

CommandProcess::CommandProcess(const std::filesystem::path& folder,
                               std::vector<std::string> arguments, const ProcessSetup& setup) {
  std::string program = standalone::DefaultModulePath().replace_extension();
  // These pointers refer to the strings of `program` and `arguments`, which must stay unchanged
  // until execv.
  std::vector<char*> words{program.data()};
  for (std::string& argument : arguments) words.push_back(argument.data());
  words.push_back(nullptr);

  const Channel output(false);
  const Channel errors(setup.onTerminal);
  Check(process_ = fork());
  if (process_ == 0) {
    const rlimit limit{setup.fileSizeLimit, setup.fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Leaving the bounding set keeps the capability from being regained at execv, even by root.
    prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE);
    dup2(output.ends[1], STDOUT_FILENO);
    dup2(errors.ends[1], STDERR_FILENO);
    if (chdir(folder.c_str()) == 0) execv(program.c_str(), words.data());
    // Unlike exit, this runs none of the exit handlers copied from the parent and flushes none of
    // its buffers.
    _exit(EXIT_FAILURE);
  }
  // While the parent held a write end, reading would never reach the end.
  close(output.ends[1]);
  close(errors.ends[1]);
  output_ = output.ends[0];
  errors_ = errors.ends[0];
}

CommandProcess::~CommandProcess() {
  // Zero means that Wait has already reaped the child; kill with 0 would signal the whole process
  // group.
  if (process_ != 0) {
    Signal(SIGKILL);
    waitpid(process_, nullptr, 0);
  }
  close(output_);
  close(errors_);
}

void CommandProcess::AwaitError(std::string_view text) {
  while (outcome_.errors.find(text) == std::string::npos && ReadMore(errors_, outcome_.errors)) {
  }
}

void CommandProcess::Signal(int signal) const { kill(process_, signal); }

// What the command prints on standard output fits into the pipe, so that can be read last.
Outcome CommandProcess::Wait() {
  while (ReadMore(errors_, outcome_.errors) || ReadMore(output_, outcome_.output)) {
  }
  int status = 0;
  Check(waitpid(process_, &status, 0));
  process_ = 0;
  if (WIFEXITED(status)) outcome_.exitCode = WEXITSTATUS(status);
  return outcome_;
}

}  // namespace foliant::test
