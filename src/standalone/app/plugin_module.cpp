#include "standalone/app/plugin_module.h"

#include <dlfcn.h>

#include <string>

namespace foliant::standalone {

std::filesystem::path DefaultModulePath() {
  return std::filesystem::read_symlink("/proc/self/exe").replace_filename("foliant.wlp");
}

PluginModule::PluginModule(const std::filesystem::path& file)
    : library_(dlopen(std::filesystem::absolute(file).c_str(), RTLD_LAZY | RTLD_LOCAL), &dlclose) {
  if (!library_) throw PluginError(dlerror());

  const auto entry = reinterpret_cast<PluginEntry>(dlsym(library_.get(), kPluginEntryName));
  if (!entry || Failed(entry(nullptr, nullptr, plugin_.Put())) || !plugin_) {
    throw PluginError(file.string() + ": the module gives no plug-in");
  }
}

HRESULT PluginModule::Start(IHostApp& app) {
  RETURN_IF_FAILED(plugin_->Init(&app));
  RETURN_IF_FAILED(plugin_->BeforeLoad());
  RETURN_IF_FAILED(plugin_->AfterInit());
  return plugin_->Register();
}

void PluginModule::Stop() {
  plugin_->Shutdown();
  plugin_->AfterShutdown();
  plugin_->PrepareUnload(IPlugin::kKeepSettings);
}

}  // namespace foliant::standalone
