/*
 * Keeps the module's connection to the host: the application pointer, the libraries fetched from
 * it and the value given on attaching. Attach must run first; the accessors and text getters then
 * read this shared state, and without it they give null, an empty text or atom 0. The two
 * functions for transformed texts build on the same state, reading or writing a named child of a
 * HostValue through the services library.
 */
#include "host/host_links.h"

#include "host/content_services.h"
#include "host/files.h"
#include "host/host_call.h"
#include "host/host_values.h"
#include "platform/variant.h"

namespace foliant {
namespace {

struct Libraries {
  ComPtr<ICoreLib> core;
  ComPtr<IAtomLib> atoms;
  ComPtr<IServicesLib> services;
  ComPtr<IFileSysLib> fileSystems;
  ComPtr<IUiLib> ui;
};

// Not counted as a reference here, so the application has to outlive the time until Detach.
IHostApp* attachedApp = nullptr;
Libraries libraries;
// 0 means that there is no transform, and both transformed-text functions then return
// kNoTransform.
uint64_t attachValue = 0;

template <typename Library>
ComPtr<Library> FetchLibrary(const char16_t* key) {
  ComPtr<IUnknown> library;
  attachedApp->GetLibrary(key, library.Put());
  return QueryAs<Library>(library.Get());
}

// Key is deduced from the getter, so one body serves atoms and string keys. Lack of memory leaves
// as std::bad_alloc, thrown by Answered.
template <typename Key>
U16String AskAppForText(HRESULT (IHostApp::*getter)(Key, BSTR*), Key key) {
  Bstr text;
  if (attachedApp) Answered((attachedApp->*getter)(key, text.Put()));
  return U16String(text.View());
}

HRESULT PrepareTransform(ComPtr<ITextValue>& value, ComPtr<IUnknown>& transform) {
  // Also covers the detached state: Detach clears the libraries together with the application, so
  // the call through attachedApp below is not reached with null.
  if (!libraries.services) return E_UNEXPECTED;
  RETURN_IF_FAILED(libraries.services->CreateTextValue(0, value.Put()));
  RETURN_IF_FAILED(attachedApp->GetTextTransform(attachValue, 0, transform.Put()));
  return value ? S_OK : E_FAIL;
}

}  // namespace

void HostLinks::Attach(IHostApp* app, uint64_t value) {
  // The first application stays until Detach; a further Attach changes nothing.
  if (attachedApp || !app) return;
  // Has to precede the fetching, which goes through attachedApp.
  attachedApp = app;
  attachValue = value;
  libraries = {FetchLibrary<ICoreLib>(u"QMK"), FetchLibrary<IAtomLib>(u"QMT"),
               FetchLibrary<IServicesLib>(u"QMR"), FetchLibrary<IFileSysLib>(u"QMV"),
               FetchLibrary<IUiLib>(u"QMW")};
}

void HostLinks::Detach() {
  libraries = {};
  attachedApp = nullptr;
}

IHostApp* HostLinks::App() { return attachedApp; }
ICoreLib* HostLinks::CoreLib() { return libraries.core.Get(); }
IAtomLib* HostLinks::AtomLib() { return libraries.atoms.Get(); }
IServicesLib* HostLinks::ServicesLib() { return libraries.services.Get(); }
IFileSysLib* HostLinks::FileSysLib() { return libraries.fileSystems.Get(); }
IUiLib* HostLinks::UiLib() { return libraries.ui.Get(); }

U16String HostLinks::LoadString(Atom key) { return AskAppForText(&IHostApp::GetText, key); }

U16String HostLinks::LoadTextByKey(const char16_t* key) {
  return key && *key ? AskAppForText(&IHostApp::GetTextByKey, key) : U16String();
}

U16String HostLinks::LoadUiText(Atom key) { return AskAppForText(&IHostApp::GetUiText, key); }

U16String HostLinks::AtomName(Atom atom) { return AskAppForText(&IHostApp::GetAtomName, atom); }

Atom HostLinks::AtomOf(const char16_t* name, bool create) {
  Atom atom = 0;
  // Without an application or a name the host is not asked, and the result is 0.
  if (attachedApp && name && *name) attachedApp->GetAtom(name, ToHostBool(create), &atom);
  return atom;
}

HRESULT HostLinks::ReadTransformedText(HostValue* holder, const char16_t* name, U16String& text) {
  // Comes before the clearing, so on kNoTransform the caller's text is untouched; on any later
  // failure it is empty.
  if (attachValue == 0) return kNoTransform;
  text.clear();
  const ComPtr<HostValue> child = GetParamChild(holder, name);
  if (!child) return E_INVALIDARG;
  ComPtr<ITextValue> stored;
  ComPtr<IUnknown> transform;
  RETURN_IF_FAILED(PrepareTransform(stored, transform));

  Bstr buffer;
  RETURN_IF_FAILED(child->GetString(buffer.Put()));
  RETURN_IF_FAILED(stored->SetStoredText(buffer.View().data(), SysStringLen(buffer.Get())));
  ComPtr<ITextValue> plain;
  const HRESULT undone = ServicesLib()->UndoTransform(transform.Get(), stored.Get(), plain.Put());
  // Not treated as a failure: the stored text is taken as already plain and returned unchanged, so
  // a stored "abc" reads as "abc".
  if (undone == E_INVALIDARG) {
    plain = stored;
  } else if (Failed(undone)) {
    return undone;
  }
  if (!plain) return E_FAIL;
  RETURN_IF_FAILED(plain->GetText(buffer.Put()));
  text = buffer.View();
  return S_OK;
}

HRESULT HostLinks::WriteTransformedText(HostValue* holder, const char16_t* name,
                                        const char16_t* text) {
  if (attachValue == 0) return kNoTransform;
  const ComPtr<HostValue> child = GetParamChild(holder, name);
  if (!child) return E_INVALIDARG;
  ComPtr<ITextValue> plain;
  ComPtr<IUnknown> transform;
  RETURN_IF_FAILED(PrepareTransform(plain, transform));

  RETURN_IF_FAILED(plain->SetText(text));
  ComPtr<ITextValue> stored;
  RETURN_IF_FAILED(ServicesLib()->ApplyTransform(transform.Get(), plain.Get(), stored.Put()));
  // A transform that succeeds without giving an object stores an empty text, whereas reading turns
  // the same case into E_FAIL.
  if (!stored) return SetHostValueString(child, u"");
  Bstr buffer;
  RETURN_IF_FAILED(stored->GetText(buffer.Put()));
  return child->SetVariant(Variant::FromText(buffer.View()).Get());
}

}  // namespace foliant
