#pragma once

#include "host/application.h"
#include "host/content_services.h"
#include "standalone/app/converters.h"
#include "standalone/app/events.h"
#include "standalone/app/files.h"
#include "standalone/app/frame.h"
#include "standalone/app/libraries.h"
#include "standalone/app/operations.h"

namespace foliant::standalone {

/// The application as the plug-in sees it. It only leads each call to the part that serves it.
class HostApp final : public ComObject<IHostApp> {
 public:
  explicit HostApp(User& user);

  Frame& MainFrame() const { return *frame_; }
  ICoreLib& CoreLib() const { return *coreLib_; }
  FileSystem& LocalFiles() const { return fileSysLib_->Local(); }
  EventServer& Events() const { return *events_; }
  CommandManager& Commands() const { return uiLib_->Commands(); }
  Converters& ConverterEntries() { return converters_; }
  /// Lets go of every object whose code lies in the module.
  void DropPluginObjects();

  HRESULT GetLibrary(const char16_t* key, IUnknown** library) override;
  HRESULT GetPluginSettings(IPlugin* plugin, HostBool create, HostValue** settings) override;
  HRESULT GetEventServer(IEventServer** server) override { return GiveObject(server, events_); }

  HRESULT GetAtom(const char16_t* name, HostBool create, Atom* atom) override;
  HRESULT GetAtomName(Atom atom, BSTR* name) override;
  HRESULT AddLocalization(IStream* table) override;
  HRESULT GetTextByKey(const char16_t* key, BSTR* text) override;
  HRESULT GetText(Atom key, BSTR* text) override;
  HRESULT GetUiText(Atom key, BSTR* text) override { return GetText(key, text); }
  /// There is only one transform, so any object can stand for it.
  HRESULT GetTextTransform(uint64_t /*owner*/, uint32_t /*flags*/, IUnknown** transform) override {
    return GiveObject(transform, servicesLib_);
  }

  HRESULT RegisterConverter(IConverter* converter) override;
  HRESULT GetConverterOptions(uint32_t flags, const char16_t* converterId,
                              IOptionTree** options) override;
  HRESULT RegisterOperationFactory(IOperationFactory* factory) override;
  HRESULT UnregisterOperationFactory(IOperationFactory* factory) override;
  HRESULT CreateOperation(Atom id, IOperation** operation) override;
  HRESULT RunOperation(IOperation* operation, uint32_t flags) override;
  HRESULT RunRequest(IHostRequest* request, uint32_t flags) override;

  HRESULT RegisterDocument(IDocument* document, IRegisteredDocument** registered) override;
  HRESULT GetFrame(IUnknown* context, HostBool orActive, IFrame** frame) override;
  HRESULT GetOwnerWindow(IDocument* document, WindowHandle* window) override;

  HRESULT CreateProgress(IProgress** progress) override;
  HRESULT ShowSaveDialog(const char16_t* filter, const char16_t* location, const char16_t* name,
                         const char16_t* extension, const char16_t* title, WindowHandle owner,
                         HostBool confirmOverwrite, HostBool localOnly, uint32_t flags,
                         IFileChoice** choice) override;
  HRESULT ShowSaveError(IFileItem* file, HRESULT error, WindowHandle owner, PromptButtons buttons,
                        IFileItem** other, PromptAnswer* answer) override;
  HRESULT ShowMessageBox(const char16_t* message, const char16_t* caption, const char16_t* details,
                         WindowHandle owner, MessageStyle style, PromptAnswer* answer) override;

 private:
  ComPtr<IUnknown> FindLibrary(std::u16string_view key) const;

  User& user_;
  Texts texts_;
  Converters converters_;
  Operations operations_;
  ComPtr<Frame> frame_ = MakeCom<Frame>();
  ComPtr<EventServer> events_ = MakeCom<EventServer>();
  ComPtr<OptionNode> pluginSettings_ = MakeCom<OptionNode>(ValueTag::Untyped);
  ComPtr<ICoreLib> coreLib_;
  ComPtr<AtomLib> atomLib_ = MakeCom<AtomLib>();
  ComPtr<ServicesLib> servicesLib_ = MakeCom<ServicesLib>();
  ComPtr<FileSysLib> fileSysLib_ = MakeCom<FileSysLib>();
  ComPtr<UiLib> uiLib_ = MakeCom<UiLib>(texts_, user_);
};

}  // namespace foliant::standalone
