/*
 * Implements the library object through which the plug-in creates helper objects, encodes and
 * renders items, turns text into outlines and maps text back to items. Methods that work on
 * recorded content check for null pointers first, then reach the recording by casting the
 * interfaces they are given to this host's own classes. Results leave through streams, out
 * pointers or arrays that the caller supplies.
 */
#include "standalone/pdf/core_lib.h"

#include <algorithm>

#include "standalone/pdf/content_builder.h"
#include "standalone/pdf/content_item.h"
#include "standalone/pdf/image_encoder.h"
#include "standalone/pdf/open_document.h"
#include "standalone/pdf/page.h"
#include "standalone/pdf/pdf_date.h"
#include "standalone/pdf/png_writer.h"
#include "standalone/pdf/quads.h"
#include "standalone/pdf/render.h"
#include "standalone/pdf/serve.h"
#include "standalone/pdf/text_outlines.h"
#include "standalone/text/page_text.h"

namespace foliant::standalone {
namespace {

/// The text is grouped in one way for every purpose, so that character indices always agree.
class TextParams final : public ComObject<ITextParams> {
 public:
  HRESULT SetFlags(uint32_t /*flags*/) override { return S_OK; }
  HRESULT SetMode(uint32_t /*mode*/) override { return S_OK; }
};

// Array reports a failed append by returning false; throwing instead keeps the loops that call
// this free of checks. T is deduced from the array alone, so the element may be of another type
// that converts to it.
template <typename T>
void Push(Array<T>& array, std::type_identity_t<T> element) {
  if (!array.Push(std::move(element))) throw std::bad_alloc();
}

ItemPath ToItemPath(const IndexPath& indices) {
  ItemPath path;
  for (const uint32_t index : indices) Push(path, index);
  return path;
}

// Callers compute `replacement` before the old list is cleared, so a failure there leaves the list
// as it was, while one during the appends leaves it partly filled.
HRESULT Replace(Array<ItemPath>& paths, const std::vector<IndexPath>& replacement) {
  paths.RemoveAll();
  for (const IndexPath& path : replacement) Push(paths, ToItemPath(path));
  return S_OK;
}

}  // namespace

ComPtr<ICoreLib> MakeCoreLib() { return MakeCom<CoreLib>(); }

HRESULT CoreLib::CreateQuadList(IQuadList** quads) {
  return GiveMade(quads, [] { return MakeQuadList(); });
}

// Null text and text that does not parse both give E_INVALIDARG, with `date` left unwritten.
HRESULT CoreLib::ParseDate(const char16_t* text, double* date) {
  const std::optional<double> parsed = text ? ParsePdfDate(text) : std::nullopt;
  return parsed ? Give(date, *parsed) : E_INVALIDARG;
}

HRESULT CoreLib::CreateTextParams(uint32_t /*version*/, ITextParams** params) {
  return GiveNew<TextParams>(params);
}

HRESULT CoreLib::CreateContentBuilder(IContentBuilder** builder) {
  return GiveNew<ContentBuilder>(builder);
}

HRESULT CoreLib::CreateClipRegion(IClipRegion** region) { return GiveMade(region, MakeClipRegion); }

HRESULT CoreLib::EncodeImage(IDocument* /*document*/, IContentItem* item, IStream* png,
                             HostBool /*flags*/, IUnknown* /*options*/) {
  if (!item || !png) return E_POINTER;
  if (!ItemOf(*item).image) return E_INVALIDARG;
  // Qualified because the member of the same name hides the free function.
  return ServeCancellable([&] { return standalone::EncodeImage(ItemOf(*item), *png); });
}

HRESULT CoreLib::RenderItems(IContentObject* content, IContentBuilder* builder,
                             const uint32_t* indices, uint32_t count, const RectF* clip,
                             IStream* png, const Matrix* toPixels, IUnknown* /*options*/) {
  if (!content || (!indices && count > 0) || !clip || !png || !toPixels) return E_POINTER;
  const Content& recorded = *ContentObject::From(*content).content;
  const std::span chosen(indices, count);
  // std::ranges::max must not be given an empty range, hence the test of `count`. Checking the
  // largest index covers the rest: with 5 items, {0, 4} passes and {0, 5} is refused.
  if (count > 0 && std::ranges::max(chosen) >= recorded.items.size()) return E_INVALIDARG;
  return ServeCancellable([&] {
    ItemFilter filter(ContentBuilder::FilterOf(builder));
    const PixmapRef picture = standalone::RenderItems(recorded, chosen, filter,
                                                      clip->As<double>().Normalized(), *toPixels);
    // The filter is used while rendering, so its result is read afterwards; returning here on
    // failure keeps the picture out of `png`.
    RETURN_IF_FAILED(filter.Result());
    return WritePng(*picture, nullptr, *png);
  });
}

HRESULT CoreLib::ConvertTextToCurves(IContentObject* content, IContentItem* text,
                                     Array<ComPtr<IContentItem>>* paths,
                                     Array<ComPtr<IContentObject>>* others) {
  if (!content || !text || !paths || !others) return E_POINTER;
  if (ItemOf(*text).kind != ItemKind::Text) return E_INVALIDARG;
  return ServeCancellable([&] {
    const ComPtr<Document>& document = ContentObject::From(*content).document;
    const auto outlines = OutlineText(ItemOf(*text), document->File()->Fonts());
    if (!outlines) return E_FAIL;
    const ContentRef owner = ContentRef::RootOf(document, outlines->paths);
    // Both arrays are appended to, without clearing what they hold. The new items share one owner,
    // which keeps the recording of the outlines alive after this call.
    for (const Item& path : owner.content->items) Push(*paths, MakeContentItem(owner, path));
    for (const auto& drawing : outlines->drawings) {
      Push(*others, MakeCom<ContentObject>(ContentRef::RootOf(document, drawing)));
    }
    return S_OK;
  });
}

HRESULT CoreLib::GetFilteredText(IPage* page, IContentBuilder* builder, ITextParams* /*params*/,
                                 IPageText** text) {
  if (!page) return E_POINTER;
  return ServeCancellable([&] {
    ComPtr<IPageText> grouped;
    RETURN_IF_FAILED(Page::From(*page).GroupText(ContentBuilder::FilterOf(builder), grouped));
    return grouped.CopyTo(text);
  });
}

HRESULT CoreLib::GetCharItemPaths(IPageText* text, uint32_t first, uint32_t last,
                                  Array<ItemPath>* paths) {
  if (!text || !paths) return E_POINTER;
  return Serve([&] { return Replace(*paths, CharItemPaths(*text, first, last)); });
}

HRESULT CoreLib::GetBlockItemPath(IPageText* /*text*/, ITextBlock* block, ItemPath* path) {
  if (!block || !path) return E_POINTER;
  // The path is built in full before the assignment, so running out of memory on the way leaves
  // the caller's path as it was.
  return Serve([&] {
    *path = ToItemPath(BlockItemPath(*block));
    return S_OK;
  });
}

// Reports what DecorationItemPaths finds; the items behind a range of characters come from
// GetCharItemPaths.
HRESULT CoreLib::ListItemPaths(IPageText* text, Array<ItemPath>* paths) {
  if (!text || !paths) return E_POINTER;
  return Serve([&] { return Replace(*paths, DecorationItemPaths(*text)); });
}

}  // namespace foliant::standalone
