#pragma once

// How the PDF side answers the plug-in's calls, and how it is stopped.

#include "host/progress.h"
#include "standalone/host_entry.h"
#include "standalone/pdf/engine.h"
#include "utility/text/utf.h"

namespace foliant::standalone {

/// Ends the work on a page after SetPdfWorkCancelled.
struct WorkCancelled {};

void ThrowIfCancelled();

/// What the engine looks at between operators. Its `abort` follows SetPdfWorkCancelled.
fz_cookie& EngineCookie();
/// Sets the cookie back for the next content stream.
void ResetEngineCookie();

/// Serve, for a body that reads or draws content.
template <typename Body>
HRESULT ServeCancellable(Body&& body) noexcept {
  return Serve([&]() -> HRESULT {
    try {
      return body();
    } catch (const WorkCancelled&) {
      return kProgressCancelled;
    }
  });
}

inline HRESULT GiveUtf8(BSTR* out, std::string_view text) noexcept {
  return Guard([&] { return GiveText(out, ToUtf16(text)); });
}

}  // namespace foliant::standalone
