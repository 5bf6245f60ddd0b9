#pragma once

// The "Input", "Output" and "Options" of an operation.

#include <span>

#include "host/document.h"
#include "host/host_call.h"
#include "host/host_values.h"
#include "host/operation.h"

namespace foliant {

enum class ParamSide { Input, Output };
enum class ListUpdate { Replace, Append };

/// The parameter holds no object.
inline constexpr HRESULT kNoParamObject = MakeResult(0x80070490);

/// One of the host's own operations, such as "op.openDoc"; null when it has none of that name.
ComPtr<IOperation> CreateHostOperation(const char16_t* name);

/// Null when there is no such parameter; the root of the parameters for an empty name.
HostValuePtr GetOperationParam(IOperation& operation, const char16_t* name);

/// A list takes the objects that are not null, and gives S_FALSE when there are none. A parameter
/// for one object takes the first.
HRESULT SetOperationObjects(IOperation& operation, ParamSide side,
                            std::span<IUnknown* const> objects,
                            ListUpdate update = ListUpdate::Replace);
/// Makes `object`, which may be null, the only one.
HRESULT SetOperationObject(IOperation& operation, ParamSide side, IUnknown* object);

class ParamObjectVisitor {
 public:
  /// A failure ends the visit.
  virtual HRESULT Visit(IUnknown& object, uint32_t index, ParamSide side) = 0;

 protected:
  ~ParamObjectVisitor() = default;
};

/// S_OK when an object was offered, whatever the visitor answered.
HRESULT VisitParamObjects(IOperation& operation, ParamObjectVisitor& visitor, ParamSide side);

/// The interface `T` of a parameter's object, or of the object that it wraps.
template <typename T>
ComPtr<T> UnwrapParamObject(IUnknown* object) {
  if (ComPtr<T> direct = QueryAs<T>(object)) return direct;
  const ComPtr<IObjectWrapper> wrapper = QueryAs<IObjectWrapper>(object);
  return wrapper ? QueryAs<T>(AskObject(*wrapper, &IObjectWrapper::GetObject).Get()) : nullptr;
}

/// The options that come with a wrapped object; null for a plain one.
ComPtr<IOptionTree> UnwrapParamOptions(IUnknown* object);

/// Stops at the first object that has the interface `T`.
template <typename T>
struct FirstObjectFinder final : ParamObjectVisitor {
  /// Whether to fetch the options of an input too.
  bool wantOptions = false;

  ComPtr<IUnknown> raw;  ///< As the parameter holds it.
  ComPtr<T> object;
  ComPtr<IOptionTree> options;

  HRESULT Visit(IUnknown& candidate, uint32_t /*index*/, ParamSide side) override {
    object = UnwrapParamObject<T>(&candidate);
    if (!object) return S_OK;
    raw = &candidate;
    if (wantOptions && side == ParamSide::Input) options = UnwrapParamOptions(&candidate);
    return E_FAIL;
  }
};

template <typename T>
ComPtr<T> FindFirstObject(IOperation& operation, ParamSide side) {
  FirstObjectFinder<T> finder;
  VisitParamObjects(operation, finder, side);
  return finder.object;
}

inline ComPtr<IDocument> GetOutputDocument(IOperation& operation) {
  return FindFirstObject<IWrappedDocument>(operation, ParamSide::Output);
}

}  // namespace foliant
