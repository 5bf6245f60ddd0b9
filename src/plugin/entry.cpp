/*
 * Exports the C function through which the host obtains the plugin object.
 */
#include "plugin/plugin.h"

extern "C" [[gnu::visibility("default")]] foliant::HRESULT QMKE_GetPlugin(
    void* /*first*/, void* /*second*/, foliant::IPlugin** plugin) {
  return foliant::CreatePluginObject(plugin);
}
