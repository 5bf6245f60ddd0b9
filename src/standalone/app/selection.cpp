#include "standalone/app/selection.h"

#include <algorithm>
#include <span>

#include "host/annotation.h"
#include "standalone/app/pages.h"
#include "standalone/host_entry.h"

namespace foliant::standalone {
namespace {

template <typename List>
HRESULT GiveCount(uint32_t* count, const List& list) {
  return Give(count, static_cast<uint32_t>(list.size()));
}

class PageRangeSelection final : public ComObject<IPageRangeSelection, IIndexList> {
 public:
  explicit PageRangeSelection(std::vector<uint32_t> pages) : pages_(std::move(pages)) {}

  HRESULT IsEmpty(HostBool* empty) override { return Give(empty, ToHostBool(pages_.empty())); }
  HRESULT GetPages(IIndexList** pages) override { return GiveObject(pages, ComPtr(this)); }
  HRESULT GetItem(uint32_t index, uint32_t* page) override { return GiveAt(page, pages_, index); }
  HRESULT GetCount(uint32_t* count) override { return GiveCount(count, pages_); }

 private:
  std::vector<uint32_t> pages_;
};

class AreaSelection final : public ComObject<IAreaSelection> {
 public:
  AreaSelection(uint32_t page, const RectD& rect) : page_(page), rect_(rect) {}

  HRESULT IsEmpty(HostBool* empty) override { return Give(empty, ToHostBool(rect_.IsEmpty())); }
  HRESULT GetPageIndex(uint32_t* page) override { return Give(page, page_); }
  HRESULT GetRect(RectD* rect) override { return Give(rect, rect_); }

 private:
  uint32_t page_;
  RectD rect_;
};

/// It lies on one page, and so is its own only item.
class TextSelection final : public ComObject<ITextSelection, ISelectedText> {
 public:
  explicit TextSelection(SelectedText text) : text_(std::move(text)) {}

  HRESULT IsEmpty(HostBool* empty) override {
    const auto hasCharacters = [](CharRange range) { return range.count > 0; };
    return Give(empty, ToHostBool(std::ranges::none_of(text_.ranges, hasCharacters)));
  }

  HRESULT GetItem(uint32_t index, ISelectedText** item) override {
    return index == 0 ? GiveObject(item, ComPtr(this)) : E_INVALIDARG;
  }

  HRESULT GetCount(uint32_t* count) override { return Give(count, 1); }
  HRESULT GetPageIndex(uint32_t* page) override { return Give(page, text_.page); }
  HRESULT GetRangeCount(uint32_t* count) override { return GiveCount(count, text_.ranges); }

  HRESULT GetRange(uint32_t index, uint32_t* first, uint32_t* count) override {
    if (index >= text_.ranges.size()) return E_INVALIDARG;
    RETURN_IF_FAILED(Give(first, text_.ranges[index].first));
    return Give(count, text_.ranges[index].count);
  }

 private:
  SelectedText text_;
};

class SelectedContent final : public ComObject<ISelectedContent> {
 public:
  explicit SelectedContent(uint32_t index) : index_(index) {}

  bool HasChildren() const { return !children_.empty(); }

  /// Paths must come in ascending order. One that lies within an earlier one adds nothing.
  void Add(std::span<const uint32_t> path) {
    if (path.empty()) whole_ = true;
    if (whole_) return;
    if (children_.empty() || children_.back()->index_ != path.front()) {
      children_.push_back(MakeCom<SelectedContent>(path.front()));
    }
    children_.back()->Add(path.subspan(1));
  }

  HRESULT GetChild(uint32_t index, ISelectedContent** child) override {
    return GiveAt(child, children_, index);
  }
  HRESULT GetChildCount(uint32_t* count) override { return GiveCount(count, children_); }
  HRESULT GetIndex(uint32_t* index) override { return Give(index, index_); }

 private:
  uint32_t index_;
  bool whole_ = false;
  std::vector<ComPtr<SelectedContent>> children_;
};

class ContentSelection final : public ComObject<IContentSelection> {
 public:
  explicit ContentSelection(SelectedObjects objects)
      : page_(MakeCom<SelectedContent>(objects.page)) {
    std::ranges::sort(objects.paths);
    for (const std::vector<uint32_t>& path : objects.paths) page_->Add(path);
  }

  HRESULT IsEmpty(HostBool* empty) override {
    return Give(empty, ToHostBool(!page_->HasChildren()));
  }
  HRESULT GetItem(uint32_t index, ISelectedContent** page) override {
    return index == 0 ? GiveObject(page, page_) : E_INVALIDARG;
  }
  HRESULT GetCount(uint32_t* count) override { return Give(count, 1); }

 private:
  ComPtr<SelectedContent> page_;
};

class AnnotSelection final : public ComObject<IAnnotSelection, IAnnotList> {
 public:
  explicit AnnotSelection(std::vector<ComPtr<IAnnot>> annots) : annots_(std::move(annots)) {}

  HRESULT IsEmpty(HostBool* empty) override { return Give(empty, ToHostBool(annots_.empty())); }
  HRESULT GetAnnots(IAnnotList** annots) override { return GiveObject(annots, ComPtr(this)); }
  HRESULT GetItem(uint32_t index, IAnnot** annot) override { return GiveAt(annot, annots_, index); }
  HRESULT GetCount(uint32_t* count) override { return GiveCount(count, annots_); }

  HRESULT Clear() override {
    annots_.clear();
    return S_OK;
  }

 private:
  std::vector<ComPtr<IAnnot>> annots_;
};

struct Maker {
  HRESULT operator()(const SelectedPages& selected) {
    made = MakeCom<PageRangeSelection>(selected.pages);
    return S_OK;
  }

  HRESULT operator()(const SelectedArea& selected) {
    ComPtr<IPage> page;
    RETURN_IF_FAILED(OpenPage(document, selected.page, page));
    Matrix toShown;
    RETURN_IF_FAILED(page->GetMatrix(&toShown));
    made = MakeCom<AreaSelection>(selected.page, toShown.Invert().MapBoundsD(selected.area));
    return S_OK;
  }

  HRESULT operator()(const SelectedText& selected) {
    made = MakeCom<TextSelection>(selected);
    return S_OK;
  }

  HRESULT operator()(const SelectedObjects& selected) {
    made = MakeCom<ContentSelection>(selected);
    return S_OK;
  }

  HRESULT operator()(const SelectedAnnots& selected) {
    ComPtr<IPage> page;
    RETURN_IF_FAILED(OpenPage(document, selected.page, page));
    std::vector<ComPtr<IAnnot>> annots;
    for (const uint32_t index : selected.indices) {
      RETURN_IF_FAILED(page->GetAnnot(index, annots.emplace_back().Put()));
    }
    made = MakeCom<AnnotSelection>(std::move(annots));
    return S_OK;
  }

  IDocument& document;
  ComPtr<ISelection>& made;
};

}  // namespace

HRESULT MakeSelection(IDocument& document, const Selection& selection, ComPtr<ISelection>& made) {
  return std::visit(Maker{document, made}, selection);
}

}  // namespace foliant::standalone
