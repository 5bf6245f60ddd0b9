/*
 * Keeps one cancel flag for this program's own loops and mirrors it in the cookie that the engine
 * polls.
 */
#include "standalone/pdf/serve.h"

#include <atomic>

#include "standalone/pdf/open_document.h"

namespace foliant::standalone {
namespace {

std::atomic<bool> workCancelled = false;
fz_cookie cookie;

}  // namespace

void SetPdfWorkCancelled(bool cancelled) {
  workCancelled = cancelled;
  cookie.abort = cancelled;
}

void ThrowIfCancelled() {
  if (workCancelled) throw WorkCancelled();
}

fz_cookie& EngineCookie() { return cookie; }

void ResetEngineCookie() {
  cookie = {};
  // Clearing the cookie would otherwise lose a cancellation that is still in force.
  if (workCancelled) cookie.abort = 1;
}

}  // namespace foliant::standalone
