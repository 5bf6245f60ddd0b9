#pragma once

// The annotations of a page. A kind is the atom of the annotation's or action's subtype, such as
// "Link" or "URI". A getter gives null, or no text, for what the annotation does not have.

#include "host/content.h"
#include "host/quad_list.h"

namespace foliant {

struct IAnnot;
struct IContentBuilder;

struct IAction : IUnknown {
  virtual HRESULT GetKind(Atom* kind) = 0;  // 3
};

/// Also offered by an action of the kind "URI".
struct IUriAction : IUnknown {
  static constexpr GUID kIid = MakeGuid("AA3E902B-34BD-4B24-81FB-D4BECD0CB864");

  virtual HRESULT GetUri(BSTR* uri) = 0;  // 3
};

struct IActionList : IUnknown {
  virtual HRESULT GetCount(uint32_t* count) = 0;                  // 3
  virtual HRESULT GetItem(uint32_t index, IAction** action) = 0;  // 4
};

struct IAnnotColor : IUnknown {
  virtual HRESULT IsNone(HostBool* none) = 0;   // 3
  virtual HRESULT GetRgb(ColorRef* color) = 0;  // 4
};

/// What an annotation says. Depending on its kind it offers the three interfaces below.
struct IAnnotData : IUnknown {
  virtual HRESULT GetKind(Atom* kind) = 0;      // 3
  virtual HRESULT GetContents(BSTR* text) = 0;  // 4
};

struct IMarkupAnnot : IUnknown {
  static constexpr GUID kIid = MakeGuid("6F7AC36F-A1FE-45AC-B4AA-A6EEE26F28C9");

  virtual HRESULT GetAuthor(BSTR* author) = 0;  // 3
};

struct IHighlightAnnot : IUnknown {
  static constexpr GUID kIid = MakeGuid("ED0D6521-1556-495D-B8A4-A59364FC753A");

  virtual HRESULT GetColor(IAnnotColor** color) = 0;  // 3
  /// In user space; the first edge of each runs along the text.
  virtual HRESULT GetQuads(IQuadList** quads) = 0;  // 4
};

struct IRedactSupport : IUnknown {
  static constexpr GUID kIid = MakeGuid("1E7CE050-5851-4F92-80C0-CCBC6869F054");

  UNUSED_SLOTS(3, 30);
  virtual HRESULT SetQuads(IQuadList* quads) = 0;  // 33
};

/// An appearance. Its items are in the form's space; GetMatrix gives the form's matrix.
struct IAnnotForm : IContentObject {
  static constexpr GUID kIid = MakeGuid("2AF63EBB-A000-4252-BDA6-20D38D559EC9");

  virtual HRESULT GetBBox(RectD* box) = 0;  // 30
};

/// An appearance that IDocument::ResolveReference must still look up.
struct IAnnotFormRef : IUnknown {
  static constexpr GUID kIid = MakeGuid("8CC4F91D-318B-45CF-A89B-37AD19D4A3AD");
};

struct IReferencedObject : IUnknown {
  virtual HRESULT GetForm(uint32_t access, IAnnotForm** form) = 0;  // 3
};

struct IAnnotHandler : IUnknown {
  /// An IAnnotForm, an IAnnotFormRef or null.
  virtual HRESULT GetAppearance(IAnnot* annot, IContentBuilder* builder,
                                IUnknown** appearance) = 0;  // 3
};

struct IAnnot : IUnknown {
  /// The trigger of the actions that a click starts.
  static constexpr uint32_t kOnActivate = 4;

  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetKind(Atom* kind) = 0;                  // 7
  virtual HRESULT IsMarkup(HostBool* markup) = 0;           // 8
  virtual HRESULT GetHandler(IAnnotHandler** handler) = 0;  // 9
  virtual HRESULT GetParent(IAnnot** parent) = 0;           // 10
  virtual HRESULT GetPopup(IAnnot** popup) = 0;             // 11
  virtual HRESULT GetPageIndex(uint32_t* page) = 0;         // 12
  virtual HRESULT GetIndex(uint32_t* index) = 0;            // 13
  /// In user space, with the larger y in `top`.
  virtual HRESULT GetRect(RectD* rect) = 0;  // 14
  /// As the document stores it; see ICoreLib::ParseDate.
  virtual HRESULT GetDate(BSTR* date) = 0;                                  // 15
  virtual HRESULT GetActions(uint32_t trigger, IActionList** actions) = 0;  // 16
  UNUSED_SLOTS(17, 9);
  virtual HRESULT GetData(IAnnotData** data) = 0;  // 26
  virtual HRESULT SetData(IAnnotData* data) = 0;   // 27
};

struct IAnnotList : IUnknown {
  UNUSED_SLOTS(3, 5);
  virtual HRESULT GetItem(uint32_t index, IAnnot** annot) = 0;  // 8
  virtual HRESULT GetCount(uint32_t* count) = 0;                // 9
  virtual HRESULT Clear() = 0;                                  // 10
};

}  // namespace foliant
