#pragma once

#include <filesystem>

namespace foliant::standalone {

/// From now on Ctrl-C, and the other signals that ask a program to end, cancel the work in hand so
/// that it can tidy up. A second Ctrl-C ends the process at once.
void CatchInterrupts();

/// The signal that has asked to cancel, or 0.
int CaughtSignal();

/// While this lives, a process that ends at once deletes `file` first.
class ScopedLeftover {
 public:
  explicit ScopedLeftover(std::filesystem::path file);
  ScopedLeftover(const ScopedLeftover&) = delete;
  ScopedLeftover& operator=(const ScopedLeftover&) = delete;
  ~ScopedLeftover();

 private:
  std::filesystem::path file_;
};

/// As a shell reports a program that the signal has ended: 130 for Ctrl-C.
constexpr int ExitCodeAfter(int signal) { return 128 + signal; }

}  // namespace foliant::standalone
