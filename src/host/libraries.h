#pragma once

// Three of the libraries that IHostApp::GetLibrary gives. The other two are ICoreLib and
// IFileSysLib.

#include "host/interface.h"

namespace foliant {

struct DialogDescription;
struct ICommandManager;
struct IDialog;
struct IIcon;
struct IImageList;
struct INumberValue;
struct IOptionTree;
struct IProgress;
struct IStream;
struct MessageDescription;

/// The library "QMT": the atoms of the names within documents, such as "Link".
struct IAtomLib : IUnknown {
  static constexpr GUID kIid = MakeGuid("74FD343F-06A3-4386-A6C0-DC4D5AC1C090");

  UNUSED_SLOTS(3, 8);
  virtual HRESULT GetAtom(const char* name, Atom* atom) = 0;  // 11
};

/// Text on its way through a transform.
struct ITextValue : IUnknown {
  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetText(BSTR* text) = 0;            // 7
  virtual HRESULT SetText(const char16_t* text) = 0;  // 8
  UNUSED_SLOTS(9, 3);
  /// Text as an option tree stores it.
  virtual HRESULT SetStoredText(const char16_t* text, uint32_t length) = 0;  // 12
};

/// The library "QMR".
struct IServicesLib : IUnknown {
  static constexpr GUID kIid = MakeGuid("3F5231AB-AF92-4184-A361-5A3307A3464E");

  UNUSED_SLOTS(3, 17);
  /// A progress whose whole course is `fraction` of one step of `parent`.
  virtual HRESULT CreateSubProgress(IProgress* parent, double fraction,
                                    IProgress** child) = 0;  // 20
  /// The tree, at its defaults, that the UTF-8 `schema` describes under the name `root`.
  virtual HRESULT CreateOptionTree(const char* schema, uint32_t length, const char16_t* root,
                                   IOptionTree** tree) = 0;                 // 21
  virtual HRESULT CreateTextValue(uint32_t flags, ITextValue** value) = 0;  // 22
  UNUSED_SLOTS(23, 28);
  virtual HRESULT ApplyTransform(IUnknown* transform, ITextValue* plain,
                                 ITextValue** stored) = 0;  // 51
  /// E_INVALIDARG for text that never went through the transform.
  virtual HRESULT UndoTransform(IUnknown* transform, ITextValue* stored,
                                ITextValue** plain) = 0;  // 52
};

/// The library "QMW". A host without a user interface has none.
struct IUiLib : IUnknown {
  static constexpr GUID kIid = MakeGuid("D5CABA2F-B413-4C6F-94B6-0B573AFD07EB");

  UNUSED_SLOTS(3, 15);
  virtual HRESULT CreateImage(IStream* png, IIcon** image) = 0;  // 18
  virtual HRESULT CreateImageList(IImageList** list) = 0;        // 19
  UNUSED_SLOTS(20, 11);
  virtual HRESULT CreateNumberValue(INumberValue** number) = 0;  // 31
  UNUSED_SLOTS(32, 1);
  virtual HRESULT CreateDialog(const DialogDescription* description, IDialog** dialog) = 0;  // 33
  UNUSED_SLOTS(34, 12);
  /// `text` is what the user typed, if the box has a field.
  virtual HRESULT ShowMessage(const MessageDescription* description, uintptr_t first,
                              uintptr_t second, BSTR* text, int32_t* answer) = 0;  // 46
  UNUSED_SLOTS(47, 23);
  virtual HRESULT GetCommandManager(ICommandManager** manager) = 0;  // 70
};

/// The languages that one of the host's services knows.
struct ILanguageList : IUnknown {
  virtual HRESULT GetCount(uint32_t* count) = 0;  // 3
  /// `name` is a tag such as "en" or "de-frak".
  virtual HRESULT GetItem(uint32_t index, BSTR* title, BSTR* name, BSTR* details) = 0;  // 4
};

}  // namespace foliant
