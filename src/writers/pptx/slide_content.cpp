/*
 * Turns a content into shapes and pictures in two stages. The walk reports items to SlideSink,
 * which files them in SlidePieces, and nothing is written until Finish, when it is settled which
 * paths merge into one shape. A page wanted as a single picture bypasses the walk. Text items
 * become glyph outlines; glyphs that are drawings of their own go back through WritePptxContent,
 * so the two public functions can call each other.
 */
#include "writers/pptx/slide_content.h"

#include <numeric>

#include "analysis/content/path_paint.h"
#include "analysis/hit_test.h"
#include "graphics/pictures/picture_writers.h"
#include "graphics/shapes/freeform_writers.h"
#include "host/content_access.h"
#include "host/host_call.h"

namespace foliant {
namespace {

constexpr double kWalkWeight = 0.4;
/// How far a glyph may reach past the clip. It is never cut: it is written whole or not at all.
constexpr float kGlyphOverhang = 1;

// The box is shrunk by the overhang on all sides before the test: with a clip from 1 to 9, a glyph
// from 0 to 10 passes and one from -1 to 10 does not. A box narrower than 2 turns inside out when
// shrunk, as 0 to 1 becomes 1 to 0, and Normalized puts its edges back in order.
bool LiesIn(const RectF& clip, const RectF& box) {
  return clip.Contains(box.Inflated(-kGlyphOverhang, -kGlyphOverhang).Normalized());
}

/// What the slide paints, kept until the walk is over: only then is it known which paths share a
/// shape.
class SlidePieces {
 public:
  explicit SlidePieces(const Slide& slide) : slide_(slide) {}

  /// A path that takes its link from the area that it lies in keeps a shape of its own.
  void AddPath(const ContentLevel& level, const WalkedItem& path) {
    PageState& page = slide_.page;
    PathPaint paint;
    // A path may join others if a link is already current or if it lies in no link's area, and if
    // its paint can be read. Otherwise it is filed without a paint. The box is mapped first
    // because the link areas are compared with mapped bounds.
    const bool joins = (page.curHyperlink != kNoLink ||
                        !LiesInLinkRegion(page, level.matrix.MapBounds(path.box))) &&
                       Answered(ReadPathPaint(path.item, paint));
    Add(level, path.box, joins ? std::optional(std::move(paint)) : std::nullopt, Piece::Shape)
        .item = &path.item;
  }

  void AddPicture(const ContentLevel& level, const WalkedPicture& picture) {
    Written& written = Add(level, picture.box, std::nullopt, Piece::Picture);
    written.kind = picture.kind;
    // Copied, since the picture is written only after the walk has moved on.
    written.indices.assign(picture.indices.begin(), picture.indices.end());
  }

  void AddGlyphs(const ContentLevel& level, const WalkedItem& text) {
    Add(level, text.box, std::nullopt, Piece::Glyphs).item = &text.item;
  }

  /// Writes all, each shape where its first path was painted.
  HRESULT Write() {
    Vector<uint32_t> heads;
    RETURN_IF_FAILED(JoinAlikePieces(pieces_, slide_.page.job.progress, heads));
    // Indexed by position, like the heads. With heads 0, 1, 0 for three paths, the first and third
    // gather in shapes[0], the second in shapes[1], and shapes[2] stays empty, so the third path
    // writes nothing at its own place.
    Vector<Vector<ComPtr<IContentItem>>> shapes(written_.size());
    for (uint32_t position = 0; position < written_.size(); ++position) {
      if (written_[position].piece == Piece::Shape)
        shapes[heads[position]].push_back(written_[position].item);
    }
    for (uint32_t position = 0; position < written_.size(); ++position) {
      RETURN_IF_FAILED(WritePiece(written_[position], shapes[position]));
      RETURN_IF_FAILED(slide_.page.job.progress.CheckProgressCancel());
    }
    return S_OK;
  }

 private:
  enum class Piece { Shape, Picture, Glyphs };

  // What is needed to write a piece. The entry at the same position in `pieces_` holds what is
  // needed to compare it, so the two vectors must grow together.
  struct Written {
    Piece piece = Piece::Shape;
    uint32_t level = 0;              ///< Among `levels_`.
    ItemKind kind = ItemKind::Path;  ///< Of a picture's items.
    ComPtr<IContentItem> item;
    Vector<uint32_t> indices;
  };

  // Files a piece in both vectors and returns its writing half for the caller to complete. The
  // reference must be used at once, because the next call can move the vector's elements.
  Written& Add(const ContentLevel& level, const RectF& box, std::optional<PathPaint> paint,
               Piece piece) {
    // Neighbouring items mostly share a level, so a copy is stored only where one of these fields
    // differs from the last stored level. Three items on levels A, A, B leave two entries and the
    // level numbers 0, 0, 1.
    const ContentLevel* last = levels_.empty() ? nullptr : &levels_.back();
    if (!last || last->content != level.content || last->matrix != level.matrix ||
        last->clip != level.clip || last->opacity != level.opacity ||
        last->selection != level.selection) {
      levels_.push_back(level);
    }
    pieces_.push_back({.box = level.matrix.MapBounds(box),
                       .paint = std::move(paint),
                       .place = {.content = level.content.Get(),
                                 .matrix = level.matrix,
                                 .clip = level.clip,
                                 .opacity = level.opacity}});
    // The level's number is taken from the size of the list, so this must come after the level has
    // been stored.
    return written_.emplace_back(
        Written{.piece = piece, .level = static_cast<uint32_t>(levels_.size() - 1)});
  }

  /// A path that has joined an earlier one's shape has no `shape` of its own.
  HRESULT WritePiece(const Written& written, std::span<const ComPtr<IContentItem>> shape) {
    const ContentLevel& level = levels_[written.level];
    switch (written.piece) {
      case Piece::Shape:
        return shape.empty() ? S_OK
                             : WritePptxFreeform(slide_.page, shape, level.matrix, level.opacity);
      case Piece::Glyphs: return WritePptxObjectsInClip(slide_, level, *written.item);
      case Piece::Picture:
        return WritePptxPicture(slide_.page, slide_.pictures, level, written.kind, written.indices);
    }
    return E_UNEXPECTED;
  }

  const Slide& slide_;
  Deque<ContentLevel> levels_;
  Vector<PaintedPiece> pieces_;
  Vector<Written> written_;
};

class SlideSink final : public ContentSink {
 public:
  explicit SlideSink(const Slide& slide) : pieces_(slide), slide_(slide) {}

  HRESULT OnPath(const ContentLevel& level, const WalkedItem& path, bool listed) override {
    if (!listed) pieces_.AddPath(level, path);
    return S_OK;
  }

  // Outlines are filed like paths and so keep their place in the painting order. With pictures the
  // answer is S_FALSE and nothing is filed here; in the remaining modes the item is accepted
  // without being drawn.
  HRESULT OnText(const ContentLevel& level, const WalkedItem& text) override {
    switch (slide_.page.job.options.textConvertMode) {
      case TextConvertMode::Curves: pieces_.AddGlyphs(level, text); return S_OK;
      case TextConvertMode::Images: return S_FALSE;
      default: return S_OK;
    }
  }

  HRESULT OnPicture(const ContentLevel& level, const WalkedPicture& picture) override {
    pieces_.AddPicture(level, picture);
    return S_OK;
  }

  HRESULT Finish() { return pieces_.Write(); }

 private:
  SlidePieces pieces_;
  const Slide& slide_;
};

HRESULT WriteAsOnePicture(const Slide& slide, const ContentLevel& level) {
  ComPtr<IItemList> items;
  uint32_t count = 0;
  RETURN_IF_FAILED(OpenItems(*level.content, items, count));
  // Names all the items, 0 to count - 1, so the picture covers the content as a whole.
  Vector<uint32_t> indices(count);
  std::iota(indices.begin(), indices.end(), 0);
  return WritePptxPicture(slide.page, slide.pictures, level, ItemKind::Form, indices);
}

/// A glyph that is a drawing of its own.
HRESULT WriteDrawnGlyph(const Slide& slide, const ContentLevel& level, IContentObject& glyph) {
  const RectF box = Ask(glyph, &IContentObject::GetBounds).As<float>().Normalized();
  const Matrix own = Ask(glyph, &IContentObject::GetMatrix);
  // The clip is in the space of the level, so the glyph's bounds are taken there by its own matrix
  // before the test.
  if (!LiesIn(level.clip, own.MapBounds(box))) return S_OK;
  // The glyph's matrix applies first and the level's after it. The clip is the unmapped box,
  // because inside the glyph its own space is the one that counts.
  const ContentLevel inner{
      .content = &glyph, .matrix = own.Concat(level.matrix), .clip = box, .depth = level.depth + 1};
  return WritePptxContent(slide, inner, Progress());
}

}  // namespace

HRESULT WritePptxContent(const Slide& slide, const ContentLevel& level, const Progress& progress) {
  if (slide.page.job.options.pageToImage) return WriteAsOnePicture(slide, level);
  SlideSink sink(slide);
  RETURN_IF_FAILED(WalkContent(slide.page, level, sink, progress, kWalkWeight));
  return sink.Finish();
}

HRESULT WritePptxObjectsInClip(const Slide& slide, const ContentLevel& level, IContentItem& text) {
  if (Ask(text, &IContentItem::GetType) != ItemKind::Text) return E_INVALIDARG;
  ComPtrArray<IContentItem> outlines;
  ComPtrArray<IContentObject> drawings;
  // Text that cannot be converted is not an error that ends the slide: the function leaves here
  // with nothing written, and a caller can tell by S_FALSE.
  PASS_OVER_IF_FAILED(slide.page.job.contentServices->ConvertTextToCurves(
      level.content.Get(), &text, &outlines, &drawings));

  for (const ComPtr<IContentItem>& outline : outlines) {
    RectF box;
    RETURN_IF_FAILED(GetItemBox(*outline, box));
    // Tested one outline at a time, so a clip over part of the item picks out the glyphs there.
    // DeferredText can thus have a part of a line drawn.
    if (LiesIn(level.clip, box))
      RETURN_IF_FAILED(WritePptxFreeform(slide.page, {&outline, 1}, level.matrix, 1));
  }
  for (const ComPtr<IContentObject>& drawing : drawings)
    RETURN_IF_FAILED(WriteDrawnGlyph(slide, level, *drawing));
  return S_OK;
}

}  // namespace foliant
