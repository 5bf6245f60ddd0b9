/*
 * Makes a new document of the selected pages through the host's combine operation and then cuts
 * each page down to its areas. CombinePages sets the options and the page range before it runs the
 * operation, and its output is what the later steps edit. RestrictPage then takes each page in
 * turn, clips its content and deletes the annotations that lie outside the areas. The caller gets
 * the document only when every page has succeeded.
 */
#include "plugin/operation/selection_document.h"

#include <algorithm>

#include "host/annotation.h"
#include "host/host_links.h"
#include "host/operation_params.h"
#include "plugin/option_keys.h"
#include "utility/text/format.h"

namespace foliant {
namespace {

// Values of the options of "op.combineDocs".
constexpr int32_t kCopyAnnotations = 0;
constexpr int32_t kDropAnnotations = 2;
constexpr int32_t kCopyBookmarks = 0;
constexpr int32_t kPagesByText = 6;

/// An annotation stays when more of it than this lies in a selected area.
constexpr double kMinAnnotationShare = 0.5;

/// Such as "3,7,8".
U16String FormatPageNumbers(const Selection& selection) {
  U16String text;
  for (const PageSelection& page : selection.pageSelections) {
    if (!text.empty()) text += u',';
    // Indices count from 0 and the text from 1, so the indices 2, 6 and 7 give the example above.
    text += Format(u"%u", page.pageIndex + 1);
  }
  return text;
}

HRESULT SetCombineOptions(IOperation& combine, const Job& job) {
  const HostValuePtr options = GetOperationParam(combine, option_key::kOptions);
  if (!options) return E_FAIL;
  // For Xlsx the comments are dropped even when the job asks for them. The form fields follow the
  // same choice, since both actions get the same value.
  const bool withComments = job.options.includeComments && job.outputKind != OutputKind::Xlsx;
  const int32_t action = withComments ? kCopyAnnotations : kDropAnnotations;
  RETURN_IF_FAILED(SetHostValueInt(GetParamChild(options, u"CommentsAction"), action));
  RETURN_IF_FAILED(SetHostValueInt(GetParamChild(options, u"FieldsAction"), action));
  RETURN_IF_FAILED(SetHostValueInt(GetParamChild(options, u"BookmarksAction"), kCopyBookmarks));
  return SetHostValueBool(GetParamChild(options, u"AddRootBookmarks"), false);
}

HRESULT SetCombineInput(IOperation& combine, IDocument& source, const Selection& selection) {
  ComPtr<IObjectWrapper> input;
  // The wrapper carries the options of this one input, so the page range is set on it and not on
  // the operation. It joins the "Input" list last, once its range is complete.
  RETURN_IF_FAILED(combine.GetParamObject(&source, input.Put()));
  const HostValuePtr options = GetTreeRoot(UnwrapParamOptions(input.Get()).Get());
  if (!options) return E_FAIL;
  RETURN_IF_FAILED(SetHostValueInt(GetParamChild(options, u"PagesRange.Type"), kPagesByText));
  RETURN_IF_FAILED(SetHostValueString(GetParamChild(options, u"PagesRange.Text"),
                                      FormatPageNumbers(selection).c_str()));
  return SetHostValueObject(AddParamListItem(GetOperationParam(combine, u"Input")), input.Get());
}

HRESULT CombinePages(IDocument& source, const Job& job, ComPtr<IDocument>& combined) {
  const ComPtr<IOperation> combine = CreateHostOperation(u"op.combineDocs");
  if (!combine) return E_FAIL;
  RETURN_IF_FAILED(SetCombineOptions(*combine, job));
  RETURN_IF_FAILED(SetCombineInput(*combine, source, job.selection));
  RETURN_IF_FAILED(combine->Run(0, 0, nullptr));
  combined = GetOutputDocument(*combine);
  // A run that succeeds without an output document is a failure here, which lets the caller use
  // the result without a check.
  return combined ? S_OK : E_FAIL;
}

HRESULT ClipToAreas(IPage& page, const RectF& pageBox, const Vector<RectF>& areas) {
  ComPtr<IClipRegion> region;
  RETURN_IF_FAILED(HostLinks::CoreLib()->CreateClipRegion(region.Put()));
  if (!region) return E_FAIL;
  for (const RectF& area : areas) {
    const RectF visible = area.Intersection(pageBox);
    // An area that lies wholly off the page adds no quad. When that holds for all areas, the page
    // is still clipped, with a region that got no quads.
    if (visible.IsEmpty()) continue;
    const Quad quad = Quad::FromRect(visible);
    RETURN_IF_FAILED(region->AddQuad(&quad, kHostTrue, 0));
  }
  RETURN_IF_FAILED(region->Close(kHostTrue));
  return page.Clip(region.Get(), 0, nullptr);
}

bool IsHighlight(IAnnot& annot) {
  Atom highlight = 0;
  HostLinks::AtomLib()->GetAtom("Highlight", &highlight);
  return Ask(annot, &IAnnot::GetKind) == highlight;
}

// Each area is judged on its own, and shares in several areas are not added up. An annotation of
// 100 by 20 has an area of 2000 and stays when a single area covers more than 1000 of it; exactly
// 1000 is not enough, nor are two areas with 800 each. With a share of 0 any overlap that is not
// empty will do.
bool LiesInAreas(IAnnot& annot, const Vector<RectF>& areas, OutputKind kind) {
  const RectD box = Ask(annot, &IAnnot::GetRect).Normalized();
  // In a word-processing document a highlight colours the text under it, however little is left.
  const double share = kind == OutputKind::Docx && IsHighlight(annot) ? 0 : kMinAnnotationShare;
  return std::ranges::any_of(areas, [&](const RectF& area) {
    const RectD overlap = box.Intersection(area.As<double>());
    return !overlap.IsEmpty() && overlap.Area() > share * box.Area();
  });
}

// A page that has no annotation list succeeds with a count of 0, so callers must not touch
// `annots` before they have looked at the count.
HRESULT ListAnnots(IPage& page, ComPtr<IAnnotList>& annots, uint32_t& count) {
  count = 0;
  RETURN_IF_FAILED(page.GetAnnots(annots.Put()));
  return annots ? annots->GetCount(&count) : S_OK;
}

HRESULT DeleteAnnotsOutside(IPage& page, const Vector<RectF>& areas, OutputKind kind) {
  ComPtr<IAnnotList> annots;
  uint32_t count = 0;
  RETURN_IF_FAILED(ListAnnots(page, annots, count));
  // Runs from the end, so that a deletion does not shift the annotations still to be looked at
  // into places already passed.
  for (uint32_t index = count; index-- > 0;) {
    ComPtr<IAnnot> annot;
    RETURN_IF_FAILED(annots->GetItem(index, annot.Put()));
    if (!annot || LiesInAreas(*annot, areas, kind)) continue;
    RETURN_IF_FAILED(page.DeleteAnnots(index, 1));
    // The host may have deleted its popup too.
    RETURN_IF_FAILED(ListAnnots(page, annots, count));
    // Keeps the index within the shortened list. If the last of 5 annotations, index 4, goes
    // together with its popup, 3 are left; the index becomes 3 and the loop goes on with 2.
    // Without this it would ask for index 3, which no longer exists.
    index = std::min(index, count);
  }
  return S_OK;
}

HRESULT RestrictPage(IPage& page, const Vector<RectF>& areas, OutputKind kind) {
  RectD box;
  RETURN_IF_FAILED(page.GetBox(BoxKind::Visible, &box));
  const RectF pageBox = box.As<float>().Normalized();
  // A page with an area equal to its visible box is wanted whole, so neither its content nor its
  // annotations are touched. The comparison is exact: an area that differs even slightly from the
  // box takes the way through clipping.
  if (std::ranges::find(areas, pageBox) != areas.end()) return S_OK;
  RETURN_IF_FAILED(ClipToAreas(page, pageBox, areas));
  return DeleteAnnotsOutside(page, areas, kind);
}

}  // namespace

HRESULT BuildSelectionDocument(IDocument& source, const Job& job, ComPtr<IDocument>& result) {
  ComPtr<IDocument> combined;
  RETURN_IF_FAILED(CombinePages(source, job, combined));
  ComPtr<IPageList> pages;
  RETURN_IF_FAILED(combined->GetPages(pages.Put()));
  if (!pages) return E_FAIL;

  // Counts the pages of the new document, not of the source. It relies on the combined pages
  // coming one for each entry of pageSelections and in the same order: source indices 2, 6 and 7
  // are pages 0, 1 and 2 here.
  uint32_t index = 0;
  for (const PageSelection& selected : job.selection.pageSelections) {
    ComPtr<IPage> page;
    RETURN_IF_FAILED(pages->GetPage(index++, page.Put()));
    if (!page) return E_FAIL;
    RETURN_IF_FAILED(RestrictPage(*page, selected.rectangles, job.outputKind));
  }
  result = combined;
  return S_OK;
}

}  // namespace foliant
