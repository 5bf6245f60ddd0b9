/*
 * Emits the presentation part and, while it is still open, the slides it refers to. The slide list
 * goes out first, built from page indices alone; the relations behind its ids are added later, as
 * each slide's part is finished. One font cache, one font collection and one picture store serve
 * all the slides, and the collected fonts are listed once the last slide is done.
 */
#include <algorithm>

#include "job/ooxml.h"
#include "writers/fixed/fixed_parts.h"
#include "writers/package_writers.h"
#include "writers/pptx/slide.h"

namespace foliant {
namespace {

/// Slides are numbered by their pages' indices from these on, so a selection leaves gaps.
constexpr uint32_t kFirstSlideId = 256;
constexpr uint32_t kFirstSlideRelation = 10024;
/// One inch to 56 inches.
constexpr int64_t kMinSlideSide = 914400;
constexpr int64_t kMaxSlideSide = 51206400;

// Page index 0 gives R10024 and index 4 gives R10028. The slide list and the relations added after
// each slide must both take their ids from here, or an entry of the list would point to no
// relation.
String SlideRelationId(uint32_t pageIndex) { return Concat('R', kFirstSlideRelation + pageIndex); }

HRESULT WriteSlideList(Job& job, PartWriter& xml) {
  Vector<uint32_t> pages;
  RETURN_IF_FAILED(GetPagesToConvert(job, pages));
  xml.Emit("<p:sldIdLst>");
  for (const uint32_t page : pages) {
    xml.Emit("<p:sldId id=\"", kFirstSlideId + page, "\" r:id=\"", SlideRelationId(page), "\"/>");
  }
  xml.Emit("</p:sldIdLst>");
  return S_OK;
}

HRESULT WriteSlideSize(Job& job, PartWriter& xml) {
  PageSize largest;
  RETURN_IF_FAILED(GetMaxPageSize(job, largest));
  const auto side = [](float points) {
    // Each side is limited on its own: 36 points are 457200 EMU and are raised to 914400, while a
    // longer other side stays as it is.
    return std::clamp(ToEmu(points), kMinSlideSide, kMaxSlideSide);
  };
  const String size = Concat("cx=\"", side(largest.width), "\" cy=\"", side(largest.height), '"');
  xml.Emit("<p:sldSz ", size, R"( type="custom"/><p:notesSz )", size, "/>");
  return S_OK;
}

/// The slides, and the list of the fonts that they have had embedded.
HRESULT WritePptxSlides(Job& job, PartWriter& presentation) {
  FontCache fontCache(job);
  PptxFonts fonts(job, fontCache, presentation.GetPart());
  PictureStore pictures(job, "ppt/media/image");
  RETURN_IF_FAILED(ForEachPage(job, [&](Page source) {
    PageState page(std::move(source), fontCache);
    Part* slide = nullptr;
    RETURN_IF_FAILED(WritePptxSlide({page, pictures, fonts}, slide));
    PackageAddRelation(*job.package, presentation.GetPart(), SlideRelationId(page.index), slide,
                       relation::kSlide);
    return S_OK;
  }));
  // Has to follow the loop, because the text bodies collect their fonts while the slides are being
  // written.
  fonts.WritePptxEmbeddedFontList(presentation);
  return S_OK;
}

HRESULT WritePptxPresentationPart(Job& job, Part*& part) {
  PartWriter xml(*job.package, "ppt/presentation.xml");
  xml.Emit(kXmlDeclaration, "<p:presentation  xmlns:r=\"", xmlns::kRelationships, "\" xmlns:p=\"",
           xmlns::kPresentation, R"(" embedTrueTypeFonts="1">)",
           R"(<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>)");
  RETURN_IF_FAILED(WriteSlideList(job, xml));
  RETURN_IF_FAILED(WriteSlideSize(job, xml));
  RETURN_IF_FAILED(WritePptxSlides(job, xml));
  xml.Emit("<p:defaultTextStyle/></p:presentation>");
  RETURN_IF_FAILED(xml.Close());

  part = xml.GetPart();
  PackageAddRelation(*job.package, part, "rId3", WritePptxTheme(job), relation::kTheme);
  // The master list in the part's opening names rId1, so the two must stay the same.
  PackageAddRelation(*job.package, part, "rId1", WritePptxSlideMaster(job), relation::kSlideMaster);
  return S_OK;
}

}  // namespace

HRESULT WritePptxPackage(Job& job) { return WriteOfficePackage(job, WritePptxPresentationPart); }

}  // namespace foliant
