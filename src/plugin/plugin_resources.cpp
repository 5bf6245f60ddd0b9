/*
 * Loads the XML texts from the module's resources and passes the options schema to the host to
 * have option trees built from it.
 */
#include "plugin/plugin_resources.h"

#include "host/host_call.h"
#include "host/host_links.h"
#include "utility/system/resources.h"

namespace foliant {

// The order must be that of the struct's members. Both are strings, so swapping them would still
// compile.
PluginResources PluginResources::Load() {
  return {LoadXmlResource(resource_id::kOptionsSchema).value_or(""),
          LoadXmlResource(resource_id::kDialogLayouts).value_or("")};
}

ComPtr<IOptionTree> PluginResources::CreateOptionTree(const char16_t* root) const {
  ComPtr<IOptionTree> tree;
  Answered(HostLinks::ServicesLib()->CreateOptionTree(
      optionsSchemaXml.c_str(), static_cast<uint32_t>(optionsSchemaXml.size()), root, tree.Put()));
  return tree;
}

}  // namespace foliant
