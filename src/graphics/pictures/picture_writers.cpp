/*
 * Writes pictures as DrawingML, anchored in a DOCX run or placed freely on a PPTX slide. The Write
 * functions first have the pictures made and stored, then pass them to the Emit functions, which
 * only produce markup and cannot fail. Both formats share the helpers for name, blip fill and
 * geometry. They differ in where the position goes: DOCX puts it in the anchor, PPTX in the
 * shape's transform.
 */
#include "graphics/pictures/picture_writers.h"

#include "analysis/hit_test.h"
#include "analysis/text/text_lines.h"
#include "graphics/pictures/picture.h"
#include "graphics/pictures/text_pictures.h"
#include "job/ooxml.h"

namespace foliant {
namespace {

constexpr double kOpaque = 100000;
constexpr std::string_view kPictureLocks =
    R"(<a:picLocks noChangeAspect="0" noChangeArrowheads="1"/>)";

// The number in the name is that of the stored medium, so two pictures that share an image have
// the same name but different ids.
DrawingName NameOf(PageState& page, const Picture& picture, LinkIndex link) {
  return {picture.id, "Picture", picture.mediaName, OwnOrFoundLink(page, link, picture.box),
          picture.description};
}

void WriteBlipFill(Job& job, std::string_view element, const Picture& picture) {
  // The embed id must match the one PictureStore::Relate built from the same picture id, or the
  // picture has no image to show.
  job.Emit('<', element, "><a:blip r:embed=\"rId", picture.id.Suffix(), "\">");
  // An opacity of 0.5 is written as 50000. Negative values count as 0, and from 1 upwards the
  // element is left out.
  if (picture.opacity < 1)
    job.Emit("<a:alphaModFix amt=\"", Truncate(std::max(picture.opacity, 0.0) * kOpaque), "\"/>");
  job.Emit(R"(<a:extLst><a:ext uri="{28A0092B-C50C-407E-A947-70E740481C1C}">)",
           R"(<a14:useLocalDpi xmlns:a14=")", xmlns::kDrawing2010,
           R"(" val="0"/></a:ext></a:extLst>)");
  job.Emit("</a:blip><a:srcRect/><a:stretch><a:fillRect/></a:stretch></", element, '>');
}

void WriteGeometry(Job& job, const Picture& picture, EmuPoint offset) {
  WriteTransform(job, picture.placement, offset, picture.extent);
  job.Emit(R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom><a:noFill/>)");
  WriteFreeformSkew(job, picture.placement);
}

}  // namespace

HRESULT WriteDocxPicture(PageState& page, PictureStore& store, const TextBlock& block,
                         const DocxAnchor& anchor) {
  // The block is turned into a content level, so that DOCX and PPTX go through the same
  // MakePicture.
  const ContentLevel level{block.content, block.matrix, block.clipRect, block.opacity,
                           block.selectionTree};
  std::optional<Picture> picture;
  RETURN_IF_FAILED(MakePicture(page, store, level, block.kind, block.itemPath, picture));
  // No picture is not an error: the run simply gets no drawing.
  if (picture) EmitDocxPicture(page, block, anchor, *picture);
  return S_OK;
}

void EmitDocxPicture(PageState& page, const TextBlock& block, const DocxAnchor& anchor,
                     const Picture& picture) {
  Job& job = page.job;
  const DrawingName name = NameOf(page, picture, block.hyperlink);
  BeginDocxDrawing(page, block, anchor, {picture.placement.x, picture.placement.y}, picture.extent,
                   name);
  job.Emit(
      R"(<wp:cNvGraphicFramePr><a:graphicFrameLocks noChangeAspect="1"/></wp:cNvGraphicFramePr>)");
  BeginDocxGraphic(job, xmlns::kPicture);
  job.Emit("<pic:pic xmlns:pic=\"", xmlns::kPicture, "\"><pic:nvPicPr>");
  // The inner name leaves out link and description, which the outer name passed to
  // BeginDocxDrawing already has.
  WriteDrawingName(job, "pic:cNvPr", {name.id, name.kind, name.number});
  job.Emit("<pic:cNvPicPr>", kPictureLocks, "</pic:cNvPicPr></pic:nvPicPr>");
  WriteBlipFill(job, "pic:blipFill", picture);
  job.Emit("<pic:spPr>");
  // The offset is zero because the anchor has already placed the drawing; repeating it here would
  // state the position twice.
  WriteGeometry(job, picture, {});
  job.Emit("</pic:spPr></pic:pic>");
  EndDocxDrawing(job);
}

HRESULT WriteDocxTextPictures(PageState& page, PictureStore& store, const TextBlock& block,
                              const DocxAnchor& anchor) {
  if (!page.pageContent) return E_FAIL;
  Vector<HostParagraphInfo> paragraphs;
  RETURN_IF_FAILED(GetParagraphs(*page.pageContent, block.textIndex, paragraphs));
  if (paragraphs.empty()) return S_OK;
  const HostParagraphInfo& last = paragraphs.back();
  const IndexRange lines{paragraphs.front().firstLine,
                         last.firstLine + last.lineCount - paragraphs.front().firstLine};
  Vector<Picture> pictures;
  RETURN_IF_FAILED(MakeTextPictures(page, store, *page.pageContent, PageLevel(page),
                                    GetCharRangeGlyphs(*page.pageContent, lines), block.itemBox,
                                    pictures));
  // Nothing is emitted until all pictures have been made, so a failure above leaves no markup from
  // this block.
  for (const Picture& picture : pictures) EmitDocxPicture(page, block, anchor, picture);
  return S_OK;
}

HRESULT WritePptxPicture(PageState& page, PictureStore& store, const ContentLevel& level,
                         ItemKind kind, std::span<const uint32_t> indices) {
  std::optional<Picture> picture;
  RETURN_IF_FAILED(MakePicture(page, store, level, kind, indices, picture));
  if (picture) EmitPptxPicture(page, *picture);
  return S_OK;
}

void EmitPptxPicture(PageState& page, const Picture& picture) {
  Job& job = page.job;
  job.Emit("<p:pic><p:nvPicPr>");
  // There is no block here to supply a link, so the page's current one is used.
  WriteDrawingName(job, "p:cNvPr", NameOf(page, picture, page.curHyperlink));
  job.Emit("<p:cNvPicPr>", kPictureLocks, "</p:cNvPicPr><p:nvPr/></p:nvPicPr>");
  WriteBlipFill(job, "p:blipFill", picture);
  job.Emit("<p:spPr>");
  // A slide has no anchor, so the transform itself carries the position.
  WriteGeometry(job, picture, {picture.placement.x, picture.placement.y});
  job.Emit("<a:extLst/></p:spPr></p:pic>");
}

}  // namespace foliant
