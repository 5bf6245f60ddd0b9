#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "host/plugin.h"
#include "platform/com_ptr.h"

namespace foliant::standalone {

/// The plug-in cannot be used. The text names the module and the cause.
struct PluginError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Where the module lies: beside the running program.
std::filesystem::path DefaultModulePath();

/// A loaded module and its plug-in object. No object of the module may outlive this.
class PluginModule {
 public:
  /// Throws PluginError.
  explicit PluginModule(const std::filesystem::path& file);

  IPlugin& Plugin() const { return *plugin_; }

  /// Takes the plug-in as far as its registration. Stop must follow, also after a failure.
  HRESULT Start(IHostApp& app);
  void Stop();

 private:
  std::unique_ptr<void, int (*)(void*)> library_;
  ComPtr<IPlugin> plugin_;
};

}  // namespace foliant::standalone
