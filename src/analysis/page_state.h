#pragma once

#include <utility>

#include "analysis/font_cache.h"
#include "analysis/link_areas.h"
#include "analysis/tables/table_region.h"
#include "analysis/text_block.h"
#include "job/page.h"

namespace foliant {

/// In twips.
struct PageMargins {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;

  friend bool operator==(const PageMargins&, const PageMargins&) = default;
};

struct HighlightQuad {
  Quad quad;  ///< In user space.
  ColorRef color = 0;
};

/// Upright text as the content walk met it, in page space.
struct PaintedText {
  RectF box;
  int32_t zOrder = 0;
};

/// Of a line of the page's text: its upper and lower edge, in twips from the top of the page.
struct LineExtent {
  int32_t top = 0;
  int32_t bottom = 0;
};

/// All that the analysis finds out about a page. It goes with the page.
struct PageState : Page {
  PageState(Page page, FontCache& fonts) : Page(std::move(page)), fontCache(fonts) {}
  PageState(const PageState&) = delete;
  PageState& operator=(const PageState&) = delete;

  FontCache& fontCache;
  /// The page's own text; see LoadPageText.
  ComPtr<IPageText> pageContent;
  /// By character of that text, as far as any has been: whether a paragraph has taken it.
  Vector<bool> writtenChars;
  /// The paths that are underlines and strikes of that text.
  Set<Vector<uint32_t>> listedItemPaths;
  /// The lines of blocks of that text, by the block's index there, as far as any have been read.
  HashMap<uint32_t, Vector<HostLineInfo>> blockLines;
  /// Of every line of that text, by its index there, once any is asked for: a table asks about the
  /// lines of a block again for each of its cells.
  mutable Vector<LineExtent> lineExtents;

  /// Text that flows.
  BlockList textBlocks;
  /// Everything that is placed by itself: paths, pictures, and text for text boxes.
  BlockList objectBlocks;
  /// Text inside tables.
  BlockList cellBlocks;
  Vector<Owned<TableRegion>> tableRegions;
  Vector<PaintedText> paintedText;
  /// The page is a slide: its text stands at its places, and none of it flows.
  bool isSlide = false;
  /// That of the last item walked. Annotations count on from the page's content.
  int32_t lastZOrder = 0;
  PageMargins pageMargins;

  Array<LinkRegion> linkRegions;
  /// Of `linkRegions`; kept by the hit tests.
  LinkAreaIndex linkAreas;
  Vector<HighlightQuad> highlightQuads;
  /// The link of the annotation whose appearance is being written.
  LinkIndex curHyperlink = kNoLink;
  /// The text being written is shown by a picture of its glyphs. It is written unpainted, as a
  /// scan's text is, to be found and copied.
  bool textUnpainted = false;
};

/// Has the text that is written while it lives be unpainted.
class UnpaintedText {
 public:
  explicit UnpaintedText(PageState& page)
      : page_(page), was_(std::exchange(page.textUnpainted, true)) {}
  ~UnpaintedText() { page_.textUnpainted = was_; }
  UnpaintedText(const UnpaintedText&) = delete;
  UnpaintedText& operator=(const UnpaintedText&) = delete;

 private:
  PageState& page_;
  bool was_;
};

}  // namespace foliant
