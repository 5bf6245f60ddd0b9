#pragma once

// What the user has selected in a document. A selection offers one of the five interfaces that
// extend ISelection. Pages count from 0.

#include "geometry/rect.h"
#include "host/interface.h"

namespace foliant {

struct IAnnotList;

struct ISelection : IUnknown {
  UNUSED_SLOTS(3, 7);
  virtual HRESULT IsEmpty(HostBool* empty) = 0;  // 10
};

struct IIndexList : IUnknown {
  UNUSED_SLOTS(3, 5);
  virtual HRESULT GetItem(uint32_t index, uint32_t* value) = 0;  // 8
  virtual HRESULT GetCount(uint32_t* count) = 0;                 // 9
};

struct IPageRangeSelection : ISelection {
  static constexpr GUID kIid = MakeGuid("C8C67FBD-6B9B-4FC3-A92A-99661D085A0A");

  UNUSED_SLOTS(11, 19);
  virtual HRESULT GetPages(IIndexList** pages) = 0;  // 30
};

struct IAreaSelection : ISelection {
  static constexpr GUID kIid = MakeGuid("9CCBEF77-C177-4CC5-AC3E-18B08E29D628");

  UNUSED_SLOTS(11, 19);
  virtual HRESULT GetPageIndex(uint32_t* page) = 0;  // 30
  /// In user space; not always normalised.
  virtual HRESULT GetRect(RectD* rect) = 0;  // 31
};

/// The selected characters of one page.
struct ISelectedText : IUnknown {
  UNUSED_SLOTS(3, 1);
  virtual HRESULT GetRangeCount(uint32_t* count) = 0;                              // 4
  virtual HRESULT GetRange(uint32_t index, uint32_t* first, uint32_t* count) = 0;  // 5
  UNUSED_SLOTS(6, 8);
  virtual HRESULT GetPageIndex(uint32_t* page) = 0;  // 14
};

struct ITextSelection : ISelection {
  static constexpr GUID kIid = MakeGuid("D934750D-E5CF-49BD-B949-525E56FA1A69");

  UNUSED_SLOTS(11, 20);
  virtual HRESULT GetItem(uint32_t index, ISelectedText** item) = 0;  // 31
  virtual HRESULT GetCount(uint32_t* count) = 0;                      // 32
};

/// A page, or a content item below one. An item without children is selected as a whole.
struct ISelectedContent : IUnknown {
  UNUSED_SLOTS(3, 1);
  virtual HRESULT GetChild(uint32_t index, ISelectedContent** child) = 0;  // 4
  virtual HRESULT GetChildCount(uint32_t* count) = 0;                      // 5
  /// Of the page in the document, or of the item among its parent's items.
  virtual HRESULT GetIndex(uint32_t* index) = 0;  // 6
};

struct IContentSelection : ISelection {
  static constexpr GUID kIid = MakeGuid("D649A087-D8E2-4D6A-917A-625726293308");

  UNUSED_SLOTS(11, 20);
  virtual HRESULT GetItem(uint32_t index, ISelectedContent** page) = 0;  // 31
  virtual HRESULT GetCount(uint32_t* count) = 0;                         // 32
};

struct IAnnotSelection : ISelection {
  static constexpr GUID kIid = MakeGuid("F2AAC138-7C1A-4152-BA03-A323B908D72F");

  UNUSED_SLOTS(11, 19);
  virtual HRESULT GetAnnots(IAnnotList** annots) = 0;  // 30
};

}  // namespace foliant
