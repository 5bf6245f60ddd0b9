#include "platform/window.h"

#include <algorithm>
#include <vector>

namespace foliant::platform {
namespace {

/// A window belongs to the thread that opened it.
thread_local std::vector<WindowHandle> openWindows;

}  // namespace

void OpenWindow(WindowHandle window) { openWindows.push_back(window); }

void CloseWindow(WindowHandle window) { std::erase(openWindows, window); }

bool IsWindow(WindowHandle window) {
  return std::ranges::find(openWindows, window) != openWindows.end();
}

WindowHandle GetActiveWindow() {
  return openWindows.empty() ? WindowHandle::None : openWindows.back();
}

}  // namespace foliant::platform
