#pragma once

#include <vector>

#include "host/operation.h"
#include "platform/com_ptr.h"

namespace foliant::standalone {

/// Makes operations by name: the host's own "op.openDoc" and "op.combineDocs", and those of the
/// factories that the plug-in has registered.
class Operations {
 public:
  Operations();

  HRESULT Create(IHostApp& caller, Atom id, IOperation** operation) const;
  HRESULT AddFactory(IOperationFactory* factory);
  HRESULT RemoveFactory(IOperationFactory* factory);
  void DropFactories() { factories_.clear(); }

 private:
  Atom openDocument_;
  Atom combineDocuments_;
  std::vector<ComPtr<IOperationFactory>> factories_;
};

}  // namespace foliant::standalone
