#pragma once

#include "host/operation.h"
#include "plugin/plugin_resources.h"
#include "utility/memory/com_object.h"

namespace foliant {

/// Makes the three export operations for whoever asks the host for one.
class OperationFactory final : public ComObject<IOperationFactory> {
 public:
  explicit OperationFactory(const PluginResources& resources) : resources_(resources) {}

  HRESULT CreateConvertOperation(IHostApp* caller, Atom id, IOperation** operation) override;

 private:
  const PluginResources& resources_;
};

}  // namespace foliant
