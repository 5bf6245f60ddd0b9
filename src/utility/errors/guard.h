#pragma once

#include <new>
#include <stdexcept>
#include <utility>

#include "platform/result.h"

namespace foliant {

/// Runs `body`, which returns a result code, and turns an exception into one. No exception crosses
/// an interface: every method that the other side calls and that can throw goes through here.
template <typename Body>
HRESULT Guard(Body&& body) noexcept {
  try {
    return std::forward<Body>(body)();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::length_error&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace foliant
