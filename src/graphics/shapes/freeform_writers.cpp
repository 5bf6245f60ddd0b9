/*
 * Turns path items into one custom-geometry shape, for a Word document or for a slide. Both
 * writers have Freeform load the paths, then compute the frame, and only then take an object
 * number and emit markup. A path with nothing to show therefore returns S_OK before any tag is
 * opened.
 */
#include "graphics/shapes/freeform_writers.h"

#include "analysis/hit_test.h"
#include "graphics/shapes/freeform.h"
#include "host/content_access.h"
#include "job/ooxml.h"

namespace foliant {
namespace {

constexpr std::string_view kFreeform = "Freeform";
/// Word does not draw a shape with a side of 0.
constexpr int64_t kMinDocxExtent = 180;

}  // namespace

HRESULT WriteDocxFreeform(PageState& page, const TextBlock& block, const DocxAnchor& anchor) {
  // Freeform keeps only a span over these pointers, so the vector must outlive `shape` and keep
  // its size.
  Vector<ComPtr<IContentItem>> items(block.itemPath.size());
  for (size_t i = 0; i < items.size(); ++i)
    RETURN_IF_FAILED(GetItemAt(*block.content, block.itemPath[i], items[i]));
  Freeform shape(page, items, block.opacity);
  RETURN_IF_FAILED(shape.LoadFreeformPath());
  // Omit runs first, and when it leaves nothing the frame is not computed at all.
  if (!shape.Omit(block.consumedSegments) ||
      !shape.ComputeFreeformFrame(block.matrix, kMinDocxExtent))
    return S_OK;

  Job& job = page.job;
  const FreeformFrame& frame = shape.Frame();
  const LinkIndex link = OwnOrFoundLink(page, block.hyperlink, block.box);
  BeginDocxDrawing(page, block, anchor, {frame.placement.x, frame.placement.y}, frame.extent,
                   {.id = job.NextObjectId(), .kind = kFreeform, .link = link});
  job.Emit("<wp:cNvGraphicFramePr></wp:cNvGraphicFramePr>");
  BeginDocxGraphic(job, xmlns::kWordShape);
  job.Emit("<wps:wsp><wps:cNvCnPr/><wps:spPr>");
  // The offset stays empty because BeginDocxDrawing has already put the position into the anchor.
  RETURN_IF_FAILED(shape.WriteProperties({}, R"(<a:rect l="l" t="t" r="r" b="b"/>)"));
  job.Emit("</wps:spPr>");
  WriteFreeformStyle(job, "wps");
  job.Emit("<wps:bodyPr/></wps:wsp>");
  EndDocxDrawing(job);
  return S_OK;
}

HRESULT WritePptxFreeform(PageState& page, std::span<const ComPtr<IContentItem>> items,
                          const Matrix& matrix, double opacity) {
  Freeform shape(page, items, opacity);
  RETURN_IF_FAILED(shape.LoadFreeformPath());
  // A minimum of 0 lets a level line keep its height of 0, which the Word writer raises to 180
  // EMU.
  if (!shape.ComputeFreeformFrame(matrix, 0)) return S_OK;

  Job& job = page.job;
  RectF box;
  RETURN_IF_FAILED(GetItemBox(*items.front(), box));
  // One shape carries one link, so the boxes are joined in content space and mapped to the page
  // once.
  for (const ComPtr<IContentItem>& item : items.subspan(1)) {
    RectF more;
    RETURN_IF_FAILED(GetItemBox(*item, more));
    box = box.Union(more);
  }
  const LinkIndex link = OwnOrFoundLink(page, page.curHyperlink, matrix.MapBounds(box));
  BeginPptxShape(job, {.id = job.NextObjectId(), .kind = kFreeform, .link = link});
  RETURN_IF_FAILED(
      shape.WriteProperties({shape.Frame().placement.x, shape.Frame().placement.y}, {}));
  job.Emit("</p:spPr>");
  WriteFreeformStyle(job, "p");
  job.Emit("</p:sp>");
  return S_OK;
}

}  // namespace foliant
