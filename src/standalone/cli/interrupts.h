#pragma once

namespace foliant::standalone {

/// From now on Ctrl-C, and the other signals that ask a program to end, cancel the work in hand so
/// that it can tidy up. A second Ctrl-C ends the process at once, once the files that
/// platform::Leftover watches are deleted.
void CatchInterrupts();

/// The signal that has asked to cancel, or 0.
int CaughtSignal();

/// As a shell reports a program that the signal has ended: 130 for Ctrl-C.
constexpr int ExitCodeAfter(int signal) { return 128 + signal; }

}  // namespace foliant::standalone
