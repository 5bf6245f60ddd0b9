#pragma once

// Windows belong to the application, which makes up their handles and says which of them exist.

#include <cstdint>

namespace foliant {

enum class WindowHandle : uintptr_t { None = 0 };

namespace platform {

/// The window exists from now on, and is the active one until another opens.
void OpenWindow(WindowHandle window);
void CloseWindow(WindowHandle window);

bool IsWindow(WindowHandle window);
WindowHandle GetActiveWindow();

}  // namespace platform
}  // namespace foliant
