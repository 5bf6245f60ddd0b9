/*
 * Is the host that the plug-in talks to: it hands out the libraries by key and takes in the
 * plug-in's converters, operation factories and texts. Much of the work is passed on to the
 * members that keep these things, while questions to a person, such as where to save, go to the
 * User object. The frame holds the one shown document, and files are named to the plug-in by items
 * of the local file system. DropPluginObjects lets go of what the plug-in has registered.
 */
#include "standalone/app/host_app.h"

#include "standalone/app/progress.h"
#include "standalone/atom_table.h"
#include "standalone/pdf/open_document.h"

namespace foliant::standalone {
namespace {

/// Both interfaces do no more than name a file.
class NamedFile final : public ComObject<IRegisteredDocument, IFileChoice> {
 public:
  explicit NamedFile(ComPtr<IFileItem> item) : item_(std::move(item)) {}

  HRESULT GetFile(IFileItem** file) override { return GiveObject(file, item_); }
  // Both interfaces name the same item, so one object can serve as a registered document or as the
  // answer of a save dialog.
  HRESULT GetItem(IFileItem** item) override { return GetFile(item); }

 private:
  ComPtr<IFileItem> item_;
};

}  // namespace

HostApp::HostApp(User& user) : user_(user), coreLib_(MakeCoreLib()) {}

// Releasing these references can run the plug-in's own code, so this has to happen while that code
// is still loaded.
void HostApp::DropPluginObjects() {
  Commands().DropCommands();
  events_->DropListeners();
  converters_.Drop();
  operations_.DropFactories();
}

ComPtr<IUnknown> HostApp::FindLibrary(std::u16string_view key) const {
  if (key == u"QMK") return coreLib_;
  if (key == u"QMT") return atomLib_;
  if (key == u"QMR") return servicesLib_;
  if (key == u"QMV") return fileSysLib_;
  if (key == u"QMW") return uiLib_;
  // GetLibrary turns this null into E_INVALIDARG. Keys are compared exactly, so "qmk" finds
  // nothing.
  return nullptr;
}

HRESULT HostApp::GetLibrary(const char16_t* key, IUnknown** library) {
  RETURN_IF_FAILED(GiveObject(library, FindLibrary(TextOf(key))));
  return *library ? S_OK : E_INVALIDARG;
}

HRESULT HostApp::GetPluginSettings(IPlugin* plugin, HostBool /*create*/, HostValue** settings) {
  // There is one settings object, given whichever plug-in asks and whether or not it asks for
  // creation.
  return plugin ? GiveObject(settings, pluginSettings_) : E_INVALIDARG;
}

// Atoms and texts

HRESULT HostApp::GetAtom(const char16_t* name, HostBool create, Atom* atom) {
  return Guard(
      [&] { return Give(atom, create ? InternAtom(TextOf(name)) : FindAtom(TextOf(name))); });
}

HRESULT HostApp::GetAtomName(Atom atom, BSTR* name) { return GiveText(name, AtomName(atom)); }

HRESULT HostApp::AddLocalization(IStream* table) {
  return Serve([&] {
    std::string xml;
    // The table is parsed as a whole, so the stream is first read to its end; a failed read adds
    // no texts.
    RETURN_IF_FAILED(ReadToEnd(table, xml));
    return texts_.Add(xml) ? S_OK : E_INVALIDARG;
  });
}

HRESULT HostApp::GetTextByKey(const char16_t* key, BSTR* text) {
  return GiveText(text, texts_.Find(TextOf(key)));
}

HRESULT HostApp::GetText(Atom key, BSTR* text) {
  return GiveText(text, texts_.Find(AtomName(key)));
}

// Converters and operations

HRESULT HostApp::RegisterConverter(IConverter* converter) {
  return Serve([&] { return converters_.Add(converter); });
}

HRESULT HostApp::GetConverterOptions(uint32_t /*flags*/, const char16_t* converterId,
                                     IOptionTree** options) {
  ComPtr<OptionTree> stored;
  // The host passes itself on because the converter needs a caller when its default options are
  // made at the first request.
  RETURN_IF_FAILED(converters_.GetOptions(*this, TextOf(converterId), stored));
  return GiveObject(options, stored);
}

HRESULT HostApp::RegisterOperationFactory(IOperationFactory* factory) {
  return operations_.AddFactory(factory);
}

HRESULT HostApp::UnregisterOperationFactory(IOperationFactory* factory) {
  return operations_.RemoveFactory(factory);
}

HRESULT HostApp::CreateOperation(Atom id, IOperation** operation) {
  return operations_.Create(*this, id, operation);
}

HRESULT HostApp::RunOperation(IOperation* operation, uint32_t flags) {
  return operation ? Serve([&] { return operation->Run(flags, 0, nullptr); }) : E_INVALIDARG;
}

HRESULT HostApp::RunRequest(IHostRequest* request, uint32_t /*flags*/) {
  return request ? Serve([&] { return request->Run(); }) : E_INVALIDARG;
}

// The document and its window

HRESULT HostApp::RegisterDocument(IDocument* document, IRegisteredDocument** registered) {
  if (!document) return E_INVALIDARG;
  return GiveMade(registered, [&] {
    // A document that an operation has opened is not shown, and the frame knows no file of it.
    const bool shown = document == frame_->document.Get();
    // A document that is not shown still gets an object, but its item has an empty path. Item
    // accepts that, whereas GetItem would refuse it.
    return MakeCom<NamedFile>(LocalFiles().Item(shown ? frame_->file : ""));
  });
}

HRESULT HostApp::GetFrame(IUnknown* context, HostBool orActive, IFrame** frame) {
  // Any context leads to the one frame; without a context the caller must ask for the active one,
  // or the frame given is null.
  return GiveObject(frame, context || orActive ? frame_ : nullptr);
}

HRESULT HostApp::GetOwnerWindow(IDocument* /*document*/, WindowHandle* window) {
  return Give(window, frame_->window.Handle());
}

// What the user sees and answers

HRESULT HostApp::CreateProgress(IProgress** progress) { return GiveNew<Progress>(progress, user_); }

HRESULT HostApp::ShowSaveDialog(const char16_t* filter, const char16_t* location,
                                const char16_t* name, const char16_t* extension,
                                const char16_t* /*title*/, WindowHandle /*owner*/,
                                HostBool /*confirmOverwrite*/, HostBool /*localOnly*/,
                                uint32_t /*flags*/, IFileChoice** choice) {
  return GiveMade(choice, [&] {
    const auto file =
        user_.ChooseFile({std::u16string(TextOf(filter)), std::u16string(TextOf(location)),
                          std::u16string(TextOf(name)), std::u16string(TextOf(extension))});
    // When the user picks no file, the choice is null instead of an object without a file.
    return file ? MakeCom<NamedFile>(LocalFiles().Item(*file)) : nullptr;
  });
}

HRESULT HostApp::ShowSaveError(IFileItem* file, HRESULT error, WindowHandle /*owner*/,
                               PromptButtons /*buttons*/, IFileItem** other, PromptAnswer* answer) {
  // Both results are set to null and Cancel before anything can fail, so a caller that overlooks
  // an error does not retry with a stray item.
  if (!other || !answer) return E_POINTER;
  *other = nullptr;
  *answer = PromptAnswer::Cancel;
  return Serve([&] {
    std::filesystem::path failed;
    RETURN_IF_FAILED(GetItemPath(file, failed));
    // Retry is answered only together with a new item; when the user gives no other file, the call
    // succeeds with Cancel.
    if (const auto next = user_.ChooseAgain(failed, error)) {
      *other = LocalFiles().Item(*next).Detach();
      *answer = PromptAnswer::Retry;
    }
    return S_OK;
  });
}

HRESULT HostApp::ShowMessageBox(const char16_t* message, const char16_t* caption,
                                const char16_t* /*details*/, WindowHandle /*owner*/,
                                MessageStyle style, PromptAnswer* answer) {
  // The answer may be left out by the caller. It is None for every style, since the user only
  // reads the message and chooses no button.
  if (answer) *answer = PromptAnswer::None;
  return Serve([&] {
    user_.ReadMessage({std::u16string(TextOf(message)), std::u16string(TextOf(caption)), style});
    return S_OK;
  });
}

}  // namespace foliant::standalone
