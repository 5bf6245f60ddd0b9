#pragma once

#include "host/interface.h"
#include "platform/window.h"

namespace foliant {

struct HostValue;
struct IConverter;
struct IDocument;
struct IEventServer;
struct IFileChoice;
struct IFileItem;
struct IFrame;
struct IOperation;
struct IOperationFactory;
struct IOptionTree;
struct IPlugin;
struct IProgress;
struct IStream;

/// A document as the editor holds it.
struct IRegisteredDocument : IUnknown {
  UNUSED_SLOTS(3, 78);
  virtual HRESULT GetFile(IFileItem** file) = 0;  // 81
};

/// Work that must be done on the thread of the user interface.
struct IHostRequest : IUnknown {
  virtual HRESULT Run() = 0;  // 3
};

enum class MessageStyle : uint32_t { Warning = 0x80000301, Error = 0x80000406 };

/// The buttons of the prompt after a file could not be saved.
enum class PromptButtons : uint32_t { RetryOrCancel = 10 };
enum class PromptAnswer : int32_t { None = 0, Cancel = 2, Retry = 4 };

/// The application that has loaded the plug-in.
struct IHostApp : IUnknown {
  UNUSED_SLOTS(3, 20);
  virtual HRESULT RegisterDocument(IDocument* document,
                                   IRegisteredDocument** registered) = 0;  // 23
  UNUSED_SLOTS(24, 4);
  /// `key` is "QMK", "QMT", "QMR", "QMV" or "QMW".
  virtual HRESULT GetLibrary(const char16_t* key, IUnknown** library) = 0;  // 28
  UNUSED_SLOTS(29, 13);
  /// Takes in a localization table.
  virtual HRESULT AddLocalization(IStream* table) = 0;                // 42
  virtual HRESULT GetTextByKey(const char16_t* key, BSTR* text) = 0;  // 43
  virtual HRESULT GetText(Atom key, BSTR* text) = 0;                  // 44
  /// Without `create`, a name that is new gives 0.
  virtual HRESULT GetAtom(const char16_t* name, HostBool create, Atom* atom) = 0;  // 45
  virtual HRESULT GetAtomName(Atom atom, BSTR* name) = 0;                          // 46
  virtual HRESULT GetPluginSettings(IPlugin* plugin, HostBool create,
                                    HostValue** settings) = 0;  // 47
  UNUSED_SLOTS(48, 1);
  /// `filter` is a series of "title|mask|". A dismissed dialog gives no choice.
  virtual HRESULT ShowSaveDialog(const char16_t* filter, const char16_t* location,
                                 const char16_t* name, const char16_t* extension,
                                 const char16_t* title, WindowHandle owner,
                                 HostBool confirmOverwrite, HostBool localOnly, uint32_t flags,
                                 IFileChoice** choice) = 0;  // 49
  UNUSED_SLOTS(50, 9);
  virtual HRESULT GetEventServer(IEventServer** server) = 0;  // 59
  UNUSED_SLOTS(60, 10);
  virtual HRESULT RegisterConverter(IConverter* converter) = 0;  // 70
  UNUSED_SLOTS(71, 1);
  virtual HRESULT CreateProgress(IProgress** progress) = 0;  // 72
  UNUSED_SLOTS(73, 2);
  /// Returns when the request has run.
  virtual HRESULT RunRequest(IHostRequest* request, uint32_t flags) = 0;  // 75
  UNUSED_SLOTS(76, 9);
  virtual HRESULT RunOperation(IOperation* operation, uint32_t flags) = 0;     // 85
  virtual HRESULT CreateOperation(Atom id, IOperation** operation) = 0;        // 86
  virtual HRESULT RegisterOperationFactory(IOperationFactory* factory) = 0;    // 87
  virtual HRESULT UnregisterOperationFactory(IOperationFactory* factory) = 0;  // 88
  UNUSED_SLOTS(89, 8);
  virtual HRESULT GetOwnerWindow(IDocument* document, WindowHandle* window) = 0;  // 97
  UNUSED_SLOTS(98, 27);
  /// `other` is another file if the user chose one.
  virtual HRESULT ShowSaveError(IFileItem* file, HRESULT error, WindowHandle owner,
                                PromptButtons buttons, IFileItem** other,
                                PromptAnswer* answer) = 0;  // 125
  UNUSED_SLOTS(126, 11);
  /// `details` and `answer` may be null.
  virtual HRESULT ShowMessageBox(const char16_t* message, const char16_t* caption,
                                 const char16_t* details, WindowHandle owner, MessageStyle style,
                                 PromptAnswer* answer) = 0;  // 137
  UNUSED_SLOTS(138, 8);
  /// The frame in which a command was given.
  virtual HRESULT GetFrame(IUnknown* context, HostBool orActive, IFrame** frame) = 0;  // 146
  UNUSED_SLOTS(147, 4);
  /// As GetText, in the form that menus and tips show.
  virtual HRESULT GetUiText(Atom key, BSTR* text) = 0;  // 151
  UNUSED_SLOTS(152, 4);
  /// The options that are stored for a converter.
  virtual HRESULT GetConverterOptions(uint32_t flags, const char16_t* converterId,
                                      IOptionTree** options) = 0;  // 156
  UNUSED_SLOTS(157, 29);
  /// For IServicesLib::ApplyTransform. `owner` is the value that the plug-in was attached with.
  virtual HRESULT GetTextTransform(uint64_t owner, uint32_t flags,
                                   IUnknown** transform) = 0;  // 186
};

}  // namespace foliant
