#pragma once

#include <functional>
#include <utility>

#include "utility/errors/guard.h"

namespace foliant::standalone {

/// While this lives, `hook` is asked before each call that the host serves on this thread. A
/// failure that it returns becomes the call's result, which is how tests stand in for a broken
/// host.
class ScopedCallHook {
 public:
  explicit ScopedCallHook(std::function<HRESULT()> hook)
      : hook_(std::move(hook)), outer_(std::exchange(current_, this)) {}
  ScopedCallHook(const ScopedCallHook&) = delete;
  ScopedCallHook& operator=(const ScopedCallHook&) = delete;
  ~ScopedCallHook() { current_ = outer_; }

  static HRESULT Ask() { return current_ ? current_->hook_() : S_OK; }

 private:
  static inline thread_local ScopedCallHook* current_ = nullptr;

  std::function<HRESULT()> hook_;
  ScopedCallHook* outer_;
};

/// The host's Guard: every method that the plug-in calls and that can fail runs its body here.
template <typename Body>
HRESULT Serve(Body&& body) noexcept {
  return Guard([&]() -> HRESULT {
    RETURN_IF_FAILED(ScopedCallHook::Ask());
    return std::forward<Body>(body)();
  });
}

}  // namespace foliant::standalone
