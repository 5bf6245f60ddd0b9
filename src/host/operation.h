#pragma once

// An operation is a piece of work with a tree of parameters: "Input", "Output" and "Options". Both
// sides implement operations and run each other's.

#include "host/option_tree.h"
#include "platform/window.h"

namespace foliant {

struct IHostApp;

/// The user cancelled a dialog.
inline constexpr HRESULT kUserCancelled = MakeResult(0x800704C7);

/// The bits of the flags of IOperation::Run.
namespace run_flags {
inline constexpr uint32_t kNoUndo = 0x1;
inline constexpr uint32_t kSilent = 0x2;  ///< Neither progress nor dialogs.
inline constexpr uint32_t kNoPrompts = 0x4;
}  // namespace run_flags

/// An object of "Input" or "Output" together with options that hold for it alone.
struct IObjectWrapper : IUnknown {
  static constexpr GUID kIid = MakeGuid("5E0B2A7A-D5A8-4E0E-8D8C-5AF893269E44");

  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetObject(IUnknown** object) = 0;  // 7
  UNUSED_SLOTS(8, 1);
  virtual HRESULT GetOptions(IOptionTree** options) = 0;  // 9
};

enum class OperationKind : int32_t { Export = 2 };

struct IOperation : IDispatch {
  static constexpr GUID kIid = MakeGuid("96B2AE5F-BFDE-426A-A8C5-A7489C64F0C0");

  virtual HRESULT GetId(Atom* id) = 0;                                         // 7
  virtual HRESULT GetParams(IOptionTree** params) = 0;                         // 8
  virtual HRESULT GetKind(OperationKind* kind) = 0;                            // 9
  virtual HRESULT Run(uint32_t flags, uint32_t context, IUnknown* extra) = 0;  // 10
  /// Lets the user edit "Options".
  virtual HRESULT ShowOptions(WindowHandle owner) = 0;  // 11
  /// Wraps `key` for the operation's "Input". S_FALSE when the operation takes no wrappers.
  virtual HRESULT GetParamObject(IUnknown* key, IObjectWrapper** object) = 0;  // 12
};

/// The slots that follow those of IOperation in the table of an export operation, for a host that
/// asks the operation about itself. They only answer.
struct IExportOperation : IOperation {
  /// The object's destructor and interface map, which a host never calls.
  UNUSED_SLOTS(13, 2);
  virtual Atom GetAtom() = 0;                    // 15
  virtual const char16_t* GetDisplayName() = 0;  // 16
  /// The number by which the host files the operation.
  virtual int32_t GetHostCode() = 0;  // 17
  /// Flags whose meaning is the host's; an export operation gives 0, 1 and 1.
  virtual int32_t FirstHook() = 0;   // 18
  virtual int32_t SecondHook() = 0;  // 19
  virtual int32_t ThirdHook() = 0;   // 20
  /// Releases and clears `object`, or gives the wrapper of `key`.
  virtual HRESULT QueryParamObject(IUnknown* key, IObjectWrapper** object) = 0;  // 21
};

/// What the host's queue of operations may use besides IOperation.
struct IOperationSite : IUnknown {
  static constexpr GUID kIid = MakeGuid("F714176B-FAF1-4102-AFA2-09E486762017");

  virtual HRESULT ClearPendingFlag() = 0;                                                 // 3
  virtual HRESULT RunWithContext(uint32_t flags, uint32_t context, IUnknown* extra) = 0;  // 4
};

struct IOperationFactory : IUnknown {
  static constexpr GUID kIid = MakeGuid("317180B9-97BE-4A18-B989-52CC150926DD");

  /// E_INVALIDARG for an operation that is not this factory's.
  virtual HRESULT CreateConvertOperation(IHostApp* caller, Atom id,
                                         IOperation** operation) = 0;  // 3
};

}  // namespace foliant
