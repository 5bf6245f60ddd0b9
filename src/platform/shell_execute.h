#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace foliant::platform {

struct ShellRequest {
  std::u16string verb;  ///< "open", or "explore" for a folder.
  /// A path or a URL for the desktop to open; with `arguments`, the program to start.
  std::u16string file;
  std::vector<std::u16string> arguments;
  /// With "explore": the paths to show selected.
  std::vector<std::u16string> selection;

  friend bool operator==(const ShellRequest&, const ShellRequest&) = default;
};

/// Succeeds once the program has started, and does not wait for it. No text of the request is ever
/// read by a command interpreter. The desktop's opener cannot select: S_FALSE tells that a folder
/// was opened without its selection.
HRESULT ShellExecuteW(const ShellRequest& request);

using ShellHandler = std::function<HRESULT(const ShellRequest&)>;

/// While this lives, `handler` serves ShellExecuteW for every module of the process, and nothing is
/// started. Of several, the latest counts.
class ScopedShellHandler {
 public:
  explicit ScopedShellHandler(ShellHandler handler);
  ScopedShellHandler(const ScopedShellHandler&) = delete;
  ScopedShellHandler& operator=(const ScopedShellHandler&) = delete;
  ~ScopedShellHandler();

 private:
  ShellHandler handler_;
};

}  // namespace foliant::platform
