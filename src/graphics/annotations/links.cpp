/*
 * Gathers the links of a page as regions with completed URIs. CollectLinkRegions takes the regions
 * the host finds, whereas the annotation path reads the rectangle and actions of single link
 * annotations. Both pass their text through CompleteUri, so bare and relative addresses are
 * treated alike. The annotation path also registers the URI with the job and returns its index.
 */
#include "graphics/annotations/links.h"

#include <algorithm>
#include <array>

#include "graphics/annotations/annotation_kinds.h"
#include "utility/system/urls.h"

namespace foliant {
namespace {

constexpr size_t kMinUriLength = 2;
constexpr std::u16string_view kWebPrefix = u"www.";
constexpr std::array<std::u16string_view, 4> kSchemes{u"mailto:", u"http:", u"https:", u"ftp:"};

/// Gives a bare address the scheme that it suggests, and resolves what is still relative.
U16String CompleteUri(const Job& job, std::u16string_view text) {
  U16String uri;
  // Text already recognised as a URL keeps its own scheme.
  if (!platform::PathIsURL(text)) {
    const auto holds = [text](std::u16string_view part) { return text.find(part) != text.npos; };
    // The schemes are searched for anywhere in the text, not just at its start, so an @ inside an
    // address that names one of them does not bring in a mail scheme.
    if (holds(u"@") && std::ranges::none_of(kSchemes, holds)) {
      uri += u"mailto:";
    } else if (text.size() > kWebPrefix.size() && text.starts_with(kWebPrefix)) {
      uri += u"http://";
    }
  }
  // Resolved against the output path, so a relative target is taken from where the result is
  // written.
  return CombineUrl(job.outputPath, uri += text);
}

}  // namespace

HRESULT CollectLinkRegions(PageState& page) {
  if (!page.job.options.includeLinks) return S_OK;
  Array<LinkRegion> regions;
  RETURN_IF_FAILED(page.job.contentServices->CollectLinkRegions(page.curPage.Get(), &regions));
  for (LinkRegion& region : regions) {
    // The length is checked before completion, since an added scheme or base would make even an
    // empty text look long enough.
    if (region.url.Length() < kMinUriLength) continue;
    RequireMemory(region.url.Assign(CompleteUri(page.job, region.url)));
    // The region is moved out of the local array, so its URL must be complete by this point.
    if (!region.url.IsEmpty()) RequireMemory(page.linkRegions.Push(std::move(region)));
  }
  return S_OK;
}

void CollectPptxLinkRegions(PageState& page) {
  if (!page.job.options.includeLinks) return;
  const uint32_t count = Ask(*page.curPage, &IPage::GetAnnotCount);
  for (uint32_t index = 0; index < count; ++index) {
    ComPtr<IAnnot> annot;
    // The index is not needed here; the call is made for the region it adds to the page.
    if (Answered(page.curPage->GetAnnot(index, annot.Put())) && annot)
      AddLinkRegionForAnnot(page, *annot);
  }
}

LinkIndex AddLinkRegionForAnnot(PageState& page, IAnnot& annot) {
  ComPtr<IActionList> actions;
  // The includeLinks option is not checked here, so callers must do so first.
  if (Ask(annot, &IAnnot::GetKind) != AnnotationKinds().link ||
      !Answered(annot.GetActions(IAnnot::kOnActivate, actions.Put())) || !actions) {
    return kNoLink;
  }
  const U16String uri = GetLinkUri(page.job, *actions);
  const RectF box = Ask(annot, &IAnnot::GetRect).As<float>().Normalized();
  // Both are checked before anything is stored, so an unusable link leaves neither a region nor a
  // registered URI behind.
  if (uri.empty() || box.IsEmpty()) return kNoLink;

  LinkRegion region{.url = WideString(uri)};
  RequireMemory(region.quads.Push(Quad::FromRect(box)) && page.linkRegions.Push(std::move(region)));
  return page.job.RegisterLinkUri(uri);
}

U16String GetLinkUri(const Job& job, IActionList& actions) {
  const Atom uriKind = AnnotationKinds().uri;
  const uint32_t count = Ask(actions, &IActionList::GetCount);
  for (uint32_t index = 0; index < count; ++index) {
    ComPtr<IAction> action;
    if (!Answered(actions.GetItem(index, action.Put())) || !action ||
        Ask(*action, &IAction::GetKind) != uriKind)
      continue;
    const ComPtr<IUriAction> uriAction = QueryAs<IUriAction>(action.Get());
    const Bstr text = uriAction ? AskText(*uriAction, &IUriAction::GetUri) : Bstr();
    // An action with too short a URI does not end the search; a later one may still supply the
    // link.
    if (text.View().size() >= kMinUriLength) return CompleteUri(job, text.View());
  }
  return {};
}

}  // namespace foliant
