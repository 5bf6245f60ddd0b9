#pragma once

#include "geometry/matrix.h"
#include "host/content.h"

namespace foliant {

struct IAnnot;
struct IAnnotFormRef;
struct IAnnotList;
struct IReferencedObject;

/// An area of a page, in user space.
struct IClipRegion : IUnknown {
  UNUSED_SLOTS(3, 4);
  virtual HRESULT AddQuad(const Quad* quad, HostBool closed, uint32_t flags) = 0;  // 7
  UNUSED_SLOTS(8, 1);
  virtual HRESULT Close(HostBool finished) = 0;  // 9
};

/// The part of the page that is shown.
enum class BoxKind : int32_t { Visible = 6 };

struct IPage : IUnknown {
  UNUSED_SLOTS(3, 2);
  /// In user space; not always normalised.
  virtual HRESULT GetBox(BoxKind kind, RectD* box) = 0;  // 5
  UNUSED_SLOTS(6, 1);
  virtual HRESULT GetRotation(int32_t* degrees) = 0;  // 7
  UNUSED_SLOTS(8, 5);
  virtual HRESULT GetIndex(uint32_t* index) = 0;  // 13
  /// From user space to the upright page, with the origin at its lower left corner.
  virtual HRESULT GetMatrix(Matrix* matrix) = 0;  // 14
  UNUSED_SLOTS(15, 4);
  /// Null for a page without content.
  virtual HRESULT GetContent(uint32_t access, IContentObject** content) = 0;  // 19
  virtual HRESULT GetAnnotCount(uint32_t* count) = 0;                         // 20
  virtual HRESULT GetAnnot(uint32_t index, IAnnot** annot) = 0;               // 21
  UNUSED_SLOTS(22, 1);
  virtual HRESULT InsertAnnot(Atom kind, const RectD* rect, uint32_t position,
                              IAnnot** annot) = 0;  // 23
  UNUSED_SLOTS(24, 1);
  virtual HRESULT DeleteAnnots(uint32_t first, uint32_t count) = 0;  // 25
  UNUSED_SLOTS(26, 8);
  virtual HRESULT GetText(ITextParams* params, HostBool fresh, IPageText** text) = 0;  // 34
  UNUSED_SLOTS(35, 3);
  /// Takes what lies outside the region off the page.
  virtual HRESULT Clip(IClipRegion* region, uint32_t flags, IUnknown* progress) = 0;  // 38
  UNUSED_SLOTS(39, 8);
  virtual HRESULT GetAnnots(IAnnotList** annots) = 0;  // 47
};

struct IPageList : IUnknown {
  virtual HRESULT GetCount(uint32_t* count) = 0;              // 3
  virtual HRESULT GetPage(uint32_t index, IPage** page) = 0;  // 4
};

struct IDocFont : IUnknown {
  virtual HRESULT GetName(BSTR* name) = 0;  // 3
  /// For a font whose name is empty.
  virtual HRESULT GetAltName(BSTR* name) = 0;  // 4
};

enum class FormKind : int32_t { None, Fields, StaticXfa, DynamicXfa };

/// The interactive form of a document.
struct IDocForm : IUnknown {
  UNUSED_SLOTS(3, 7);
  virtual HRESULT GetKind(FormKind* kind) = 0;  // 10
};

struct IDocSourceInfo : IUnknown {
  UNUSED_SLOTS(3, 6);
  /// The file's name without its folder.
  virtual HRESULT GetName(BSTR* name) = 0;  // 9
};

enum class PermissionTarget : uint32_t { Document = 1 };
enum class Permission : uint32_t { Copy = 5, Export = 21 };
inline constexpr int32_t kPermissionGranted = 1;

struct IDocument : IUnknown {
  static constexpr GUID kIid = MakeGuid("BE5B563D-C098-4971-9EFD-4E8F95D34D02");

  UNUSED_SLOTS(3, 6);
  virtual HRESULT GetPages(IPageList** pages) = 0;  // 9
  UNUSED_SLOTS(10, 12);
  /// An object for as long as the document is not to be exported, otherwise null.
  virtual HRESULT GetBlocker(IUnknown** blocker) = 0;  // 22
  UNUSED_SLOTS(23, 10);
  virtual HRESULT CheckPermission(PermissionTarget target, Permission permission, uint32_t flags,
                                  int32_t* answer) = 0;  // 33
  UNUSED_SLOTS(34, 4);
  virtual HRESULT GetDocForm(IDocForm** form) = 0;  // 38
  UNUSED_SLOTS(39, 11);
  virtual HRESULT GetFont(ResourceId id, IDocFont** font) = 0;  // 50
  UNUSED_SLOTS(51, 10);
  /// Where temporary files go.
  virtual HRESULT GetFolder(BSTR* folder) = 0;                  // 61
  virtual HRESULT GetImage(ResourceId id, IImage** image) = 0;  // 62
  UNUSED_SLOTS(63, 1);
  virtual HRESULT GetForm(ResourceId id, IForm** form) = 0;                                    // 64
  virtual HRESULT ResolveReference(IAnnotFormRef* reference, IReferencedObject** object) = 0;  // 65
  UNUSED_SLOTS(66, 13);
  virtual HRESULT GetSourceInfo(IDocSourceInfo** info) = 0;  // 79
};

/// A document as the parameter of an operation.
using IWrappedDocument = IDocument;

}  // namespace foliant
