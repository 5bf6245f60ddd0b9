#pragma once

#include <string_view>
#include <vector>

#include "host/operation.h"
#include "platform/com_ptr.h"
#include "standalone/app/option_tree.h"
#include "utility/dispatch/dual.h"

namespace foliant::standalone {

/// An operation of the host's own: parameters from a schema, no options dialog and no wrappers for
/// its "Input".
class HostOperation : public ComObject<Dual<IOperation>> {
 public:
  HRESULT GetId(Atom* id) override;
  HRESULT GetParams(IOptionTree** params) override;
  HRESULT GetKind(OperationKind* kind) override;
  HRESULT ShowOptions(WindowHandle owner) override;
  HRESULT GetParamObject(IUnknown* key, IObjectWrapper** object) override;

 protected:
  /// The parameters are those of `root` in `schema`.
  HostOperation(Atom id, std::string_view schema, std::u16string_view root);

  OptionTree& Params() const { return *params_; }

 private:
  Atom id_;
  ComPtr<OptionTree> params_;
};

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
