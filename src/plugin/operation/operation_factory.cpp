#include "plugin/operation/operation_factory.h"

#include "plugin/operation/convert_operation.h"
#include "plugin/out_values.h"

namespace foliant {

HRESULT OperationFactory::CreateConvertOperation(IHostApp* caller, Atom id,
                                                 IOperation** operation) {
  RETURN_IF_FAILED(GiveValue(nullptr, operation));
  if (!caller) return E_INVALIDARG;
  for (const OutputFormat& format : AllFormats()) {
    if (id == Atoms().*format.operation) {
      return GiveObject<ConvertOperation>(operation, resources_, format);
    }
  }
  return E_INVALIDARG;
}

}  // namespace foliant
