#pragma once

#include "host/application.h"
#include "host/libraries.h"
#include "utility/memory/containers.h"

namespace foliant {

struct ICoreLib;
struct IFileSysLib;

/// The plug-in's one way to the host. Between Attach and Detach every library but the one of the
/// user interface is there; outside, all are null and every text is empty.
class HostLinks {
 public:
  HostLinks() = delete;

  /// Does nothing while an application is attached. `value` is for the text transforms.
  static void Attach(IHostApp* app, uint64_t value);
  static void Detach();

  static IHostApp* App();
  static ICoreLib* CoreLib();
  static IAtomLib* AtomLib();
  static IServicesLib* ServicesLib();
  static IFileSysLib* FileSysLib();
  static IUiLib* UiLib();

  /// Localized texts; empty when the host has none.
  static U16String LoadString(Atom key);
  static U16String LoadTextByKey(const char16_t* key);
  static U16String LoadUiText(Atom key);

  static U16String AtomName(Atom atom);
  /// 0 for an empty name, and for a new one unless `create` is set.
  static Atom AtomOf(const char16_t* name, bool create);

  /// What the two transforms answer when the plug-in was attached without a value.
  static constexpr HRESULT kNoTransform = 16;
  /// The text of a child of `holder` that is stored in transformed form.
  static HRESULT ReadTransformedText(HostValue* holder, const char16_t* name, U16String& text);
  static HRESULT WriteTransformedText(HostValue* holder, const char16_t* name,
                                      const char16_t* text);
};

}  // namespace foliant
