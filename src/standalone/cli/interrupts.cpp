/*
 * Turns signals into a request to cancel that other code can poll. The first one is recorded in
 * `caught` and stops the PDF work; the next one cleans up and ends the process from inside the
 * handler. `caught` is never reset, so a cancel holds for the rest of the process.
 */
#include "standalone/cli/interrupts.h"

#include <unistd.h>

#include <atomic>
#include <csignal>

#include "platform/staged_file.h"
#include "standalone/pdf/open_document.h"

namespace foliant::standalone {
namespace {

std::atomic<int> caught = 0;

void OnInterrupt(int signal) {
  // The exchange stores and tests in one step, so just one signal can find 0 here. The exit code
  // is that of the later signal.
  if (caught.exchange(signal) != 0) {
    platform::RemoveLeftovers();
    // Unlike exit, _exit runs no destructors or exit handlers, which must not run inside a signal
    // handler.
    _exit(ExitCodeAfter(signal));
  }
  SetPdfWorkCancelled(true);
}

}  // namespace

void CatchInterrupts() {
  for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, OnInterrupt);
  if (std::signal(SIGHUP, OnInterrupt) == SIG_IGN) std::signal(SIGHUP, SIG_IGN);  // Under nohup.

  // The write that would raise these fails instead.
  for (const int signal : {SIGXFSZ, SIGPIPE}) std::signal(signal, SIG_IGN);
}

int CaughtSignal() { return caught.load(std::memory_order_relaxed); }

}  // namespace foliant::standalone
