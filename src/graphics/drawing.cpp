/*
 * Writes the DrawingML fragments that DOCX and PPTX drawings share. The Begin functions leave
 * elements open, so calls must be paired and ordered. For DOCX that is BeginDocxDrawing,
 * BeginDocxGraphic, the content, then EndDocxDrawing, which closes what both opened. After
 * BeginPptxShape the caller adds properties and closes `p:spPr` and `p:sp` itself. Positions and
 * extents pass through ClampEmu on their way out.
 */
#include "graphics/drawing.h"

namespace foliant {
namespace {

/// Where Word's own numbers for the order of drawings begin.
constexpr int64_t kBaseRelativeHeight = 0xF000000;

int64_t AnchorTop(const PageUnits& units, const DocxAnchor& anchor) {
  if (anchor.toPage) return 0;
  // The distance from the top of the page down to the anchor; `bottom` is the box's upper edge, as
  // y grows upward. On a page of 10058400 EMU, a bottom at 700 points leaves 1168400, and 20 twips
  // of offset bring it to 1155700. The twips are widened before the product so that it cannot
  // overflow 32 bits.
  return units.pageHeightEmu - ToEmu(anchor.box.bottom) - int64_t{anchor.offsetTwips} * kEmuPerTwip;
}

}  // namespace

void WriteDrawingName(Job& job, std::string_view element, const DrawingName& name) {
  job.Emit('<', element, " id=\"", name.id.id, "\" name=\"", name.kind, ' ', name.number, '"');
  if (!name.description.empty()) job.Emit(" descr=\"", XmlAttribute{name.description}, '"');
  // Without a link the element closes itself. With one it must stay open around the click target,
  // and the link must be a valid index into the job's hyperlinks.
  if (name.link == kNoLink) {
    job.Emit("/>");
  } else {
    job.Emit("><a:hlinkClick r:id=\"rId", job.hyperlinks[name.link].relIdSuffix, "\"/></", element,
             '>');
  }
}

void BeginDocxDrawing(const Page& page, const TextBlock& block, const DocxAnchor& anchor,
                      EmuPoint offset, EmuPoint extent, const DrawingName& name) {
  Job& job = page.job;
  // Word draws a larger relativeHeight in front, so adding zOrder to a common base keeps the
  // blocks in their order.
  job.Emit(R"(<w:drawing><wp:anchor simplePos="0" relativeHeight=")",
           kBaseRelativeHeight + block.zOrder, R"(" behindDoc=")", block.IsBehindText(),
           R"(" locked="0" layoutInCell="1" allowOverlap="1"><wp:simplePos x="0" y="0"/>)");
  job.Emit(R"(<wp:positionH relativeFrom="page"><wp:posOffset>)", ClampEmu(offset.x),
           "</wp:posOffset></wp:positionH>");
  // The offset comes in measured from the page, so for a paragraph the anchor's own top is taken
  // off. With an offset of 1500000 and an anchor top of 1155700, 344300 is written. The horizontal
  // position is relative to the page in both cases.
  job.Emit(R"(<wp:positionV relativeFrom=")", anchor.toPage ? "page" : "paragraph",
           R"("><wp:posOffset>)", ClampEmu(offset.y - AnchorTop(page.units, anchor)),
           "</wp:posOffset></wp:positionV>");
  job.Emit("<wp:extent cx=\"", ClampEmu(extent.x), "\" cy=\"", ClampEmu(extent.y), "\"/>");
  job.Emit(R"(<wp:effectExtent l="0" t="0" r="0" b="0"/><wp:wrapNone/>)");
  // Ends with `wp:anchor` still open, ready for the graphic.
  WriteDrawingName(job, "wp:docPr", name);
}

void BeginDocxGraphic(Job& job, std::string_view uri) {
  job.Emit("<a:graphic><a:graphicData uri=\"", uri, "\">");
}

void EndDocxDrawing(Job& job) { job.Emit("</a:graphicData></a:graphic></wp:anchor></w:drawing>"); }

void WriteTransform(Job& job, const ShapePlacement& placement, EmuPoint offset, EmuPoint extent) {
  // Rotation and flips are applied about the centre of the box, so offset and extent describe it
  // before it is turned.
  job.Emit("<a:xfrm rot=\"", placement.rotation, "\" flipH=\"", placement.flipH, "\" flipV=\"",
           placement.flipV, "\">");
  job.Emit("<a:off x=\"", ClampEmu(offset.x), "\" y=\"", ClampEmu(offset.y), "\"/>");
  job.Emit("<a:ext cx=\"", ClampEmu(extent.x), "\" cy=\"", ClampEmu(extent.y), "\"/></a:xfrm>");
}

void WriteFreeformSkew(Job& job, const ShapePlacement& placement) {
  // A shape without skew gets no effect element at all.
  if (placement.skewX == 0 && placement.skewY == 0) return;
  job.Emit(R"(<a:effectDag type="tree"><a:xfrm kx=")", placement.skewX, R"(" ky=")",
           placement.skewY, R"("/></a:effectDag>)");
}

void WriteFreeformStyle(Job& job, std::string_view prefix) {
  // These are theme references that apply where the shape's own properties say nothing. The prefix
  // must be that of the enclosing shape's namespace.
  job.Emit(
      '<', prefix, ":style>",
      R"(<a:lnRef idx="2"><a:schemeClr val="accent1"><a:shade val="50000"/></a:schemeClr></a:lnRef>)"
      R"(<a:fillRef idx="1"><a:schemeClr val="accent1"/></a:fillRef>)"
      R"(<a:effectRef idx="0"><a:schemeClr val="accent1"/></a:effectRef>)"
      R"(<a:fontRef idx="minor"><a:schemeClr val="lt1"/></a:fontRef>)",
      "</", prefix, ":style>");
}

void BeginPptxShape(Job& job, const DrawingName& name) {
  job.Emit("<p:sp><p:nvSpPr>");
  WriteDrawingName(job, "p:cNvPr", name);
  // Stops inside `p:spPr`, since the transform, geometry and outline belong there.
  job.Emit("<p:cNvSpPr/><p:nvPr/></p:nvSpPr><p:spPr>");
}

}  // namespace foliant
