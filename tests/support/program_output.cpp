/*
 * Runs a program with its standard output joined to a pipe, gathers what it writes until the end,
 * and returns that only if the program exits with status 0.
 */
#include "support/program_output.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

namespace foliant::test {

std::optional<std::string> OutputOf(std::vector<std::string> arguments) {
  std::vector<char*> words;
  for (std::string& argument : arguments) words.push_back(argument.data());
  words.push_back(nullptr);
  std::array<int, 2> pipe{};
  if (::pipe(pipe.data()) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe[0]);
  pid_t process = 0;
  const int failure = posix_spawnp(&process, words[0], &actions, nullptr, words.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end of its own, read would never report the end of the output.
  close(pipe[1]);
  std::string output;
  std::array<char, 65536> buffer{};
  // Reading comes before waitpid, because a program that fills the pipe blocks until someone
  // empties it and so would never exit.
  for (ssize_t count; failure == 0 && (count = read(pipe[0], buffer.data(), buffer.size())) > 0;) {
    output.append(buffer.data(), static_cast<size_t>(count));
  }
  close(pipe[0]);
  int status = 0;
  if (failure != 0 || waitpid(process, &status, 0) != process || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return output;
}

}  // namespace foliant::test
