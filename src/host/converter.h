#pragma once

#include "host/option_tree.h"
#include "platform/window.h"

namespace foliant {

struct IDocument;
struct IHostApp;
struct IProgress;

/// A format that the host offers when a document is saved or exported.
struct IConverter : IUnknown {
  static constexpr GUID kIid = MakeGuid("05BAF564-4ED5-4486-8A92-CD55DFD38427");

  virtual HRESULT GetFlags(uint32_t* flags) = 0;  // 3
  virtual HRESULT GetId(BSTR* id) = 0;            // 4
  virtual HRESULT GetTypeName(BSTR* name) = 0;    // 5
  virtual HRESULT GetTitle(BSTR* title) = 0;      // 6
  /// A file mask such as "*.docx".
  virtual HRESULT GetFilter(BSTR* filter) = 0;            // 7
  virtual HRESULT GetDescription(BSTR* description) = 0;  // 8
  virtual HRESULT GetMimeType(BSTR* type) = 0;            // 9
  UNUSED_SLOTS(10, 1);
  virtual HRESULT CreateDefaultOptions(IHostApp* caller, IOptionTree** options) = 0;  // 11
  /// Runs the dialog; `options` changes only when the user confirms.
  virtual HRESULT CreateOptionsDialog(IHostApp* caller, IOptionTree* options,
                                      WindowHandle owner) = 0;  // 12
  /// `destination` offers IConverterTarget. `options` and `progress` may be null.
  virtual HRESULT Convert(IHostApp* caller, IDocument* document, IUnknown* destination,
                          uint32_t flags, IOptionTree* options, IProgress* progress) = 0;  // 13
};

}  // namespace foliant
