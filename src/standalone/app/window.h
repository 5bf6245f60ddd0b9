#pragma once

#include "platform/window.h"

namespace foliant::standalone {

/// A handle that names a window for as long as this lives. Nothing is shown.
class Window {
 public:
  Window() { platform::OpenWindow(Handle()); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() { platform::CloseWindow(Handle()); }

  WindowHandle Handle() const { return WindowHandle{reinterpret_cast<uintptr_t>(this)}; }
};

}  // namespace foliant::standalone
