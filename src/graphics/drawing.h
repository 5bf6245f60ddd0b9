#pragma once

// The elements around a drawing that all kinds of drawings share.

#include "analysis/page_state.h"
#include "analysis/shape_placement.h"

namespace foliant {

/// What the drawings in one run of a document hang from.
struct DocxAnchor {
  /// The page, or else the paragraph that carries the run.
  bool toPage = true;
  /// The paragraph starts `offsetTwips` above the upper edge of `box`, which is in page space.
  RectF box;
  int32_t offsetTwips = 0;
};

struct DrawingName {
  ObjectId id;
  std::string_view kind;    ///< "Picture", "Freeform" or "Rectangle".
  uint32_t number = id.id;  ///< Follows the kind in the name.
  LinkIndex link = kNoLink;
  /// What the drawing shows, as its alternative text.
  std::u16string_view description;
};

/// A whole element with the id, the name and the link: `wp:docPr`, `p:cNvPr` or `pic:cNvPr`.
void WriteDrawingName(Job& job, std::string_view element, const DrawingName& name);

/// Opens `w:drawing` and `wp:anchor` for a placed block, and writes their children up to
/// `wp:docPr`.
void BeginDocxDrawing(const Page& page, const TextBlock& block, const DocxAnchor& anchor,
                      EmuPoint offset, EmuPoint extent, const DrawingName& name);
/// Opens `a:graphic` and `a:graphicData`.
void BeginDocxGraphic(Job& job, std::string_view uri);
/// Closes what the two have opened.
void EndDocxDrawing(Job& job);

/// `a:xfrm` with the placement's rotation and flips.
void WriteTransform(Job& job, const ShapePlacement& placement, EmuPoint offset, EmuPoint extent);
/// The effect that skews a drawing, if the placement does.
void WriteFreeformSkew(Job& job, const ShapePlacement& placement);
/// The references into the theme; `prefix` is "wps" or "p".
void WriteFreeformStyle(Job& job, std::string_view prefix);

/// Opens `p:sp`, writes its non-visual properties and opens `p:spPr`.
void BeginPptxShape(Job& job, const DrawingName& name);

}  // namespace foliant
