#include "standalone/pdf/text_input.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/path_rules.h"
#include "standalone/pdf/serve.h"
#include "standalone/text/overprints.h"

namespace foliant::standalone {
namespace {

constexpr float kUnitsPerEm = 1000;
/// Of the em: two glyph matrices that differ less turn and size their glyphs alike.
constexpr double kSameShape = 0.001;
/// In ems above the baseline: the height at which a glyph counts as shown or hidden.
constexpr double kMiddleHeight = 0.3;
/// Paint at least this opaque hides what lies under it.
constexpr float kOpaque = 0.999F;

/// A glyph that is filled and also stroked in the same colour grows by half the pen on each side,
/// as by a copy painted that far aside: a fake bold, where the pen is wider than a hair.
bool StrokesBold(const InputPaint& paint, double size) {
  return paint.filled && paint.stroked && paint.fill.rgb == paint.stroke.rgb &&
         DrawsBold(paint.lineWidth / 2, 0, size);
}

bool SameShape(const Matrix& a, const Matrix& b, double size) {
  const double reach = kSameShape * size;
  return std::abs(a.a - b.a) <= reach && std::abs(a.b - b.b) <= reach &&
         std::abs(a.c - b.c) <= reach && std::abs(a.d - b.d) <= reach;
}

class TextGatherer {
 public:
  TextGatherer(ItemFilter& filter, FontCatalog& fonts, const Matrix& matrix, GlyphInput& input)
      : filter_(filter), fonts_(fonts), matrix_(matrix), input_(input) {}

  /// `plain`: no form around the content blends or masks what it paints.
  void AddContent(const Content& content, float opacity, bool plain) {
    for (size_t i = 0; i < content.items.size(); ++i) {
      ThrowIfCancelled();
      const Item& item = content.items[i];
      filter_.Enter(i, [&] {
        if (item.kind == ItemKind::Form) {
          AddContent(*item.form, opacity * item.fill.alpha, plain && IsPlain(item));
        }
        if (item.kind == ItemKind::Text) AddText(item, opacity);
        if (item.kind == ItemKind::Path) {
          AppendRules(item, filter_.Path(), matrix_, input_.rules);
          if (plain) AddCover(item, opacity);
        }
      });
    }
  }

  /// Leaves out the visible glyphs that an opaque fill painted later hides. The text of a scan,
  /// which is invisible, stays whatever lies over it.
  void LeaveOutCovered() {
    if (covers_.empty()) return;
    std::vector<std::pair<double, size_t>> byHeight;  // the middle's y, the place in visibleGlyphs_
    byHeight.reserve(visibleGlyphs_.size());
    for (size_t i = 0; i < visibleGlyphs_.size(); ++i) {
      byHeight.emplace_back(Middle(input_.glyphs[visibleGlyphs_[i]]).y, i);
    }
    std::ranges::sort(byHeight);
    std::vector<bool> hidden(input_.glyphs.size());
    for (const Cover& cover : covers_) {
      const auto first = std::ranges::lower_bound(byHeight, std::pair(cover.box.top, size_t{0}));
      for (auto at = first; at != byHeight.end() && at->first <= cover.box.bottom; ++at) {
        const size_t glyph = visibleGlyphs_[at->second];
        if (at->second < cover.glyphsBefore && cover.box.Contains(Middle(input_.glyphs[glyph]))) {
          hidden[glyph] = true;
        }
      }
    }
    size_t index = 0;
    std::erase_if(input_.glyphs, [&](const InputGlyph&) { return hidden[index++]; });
  }

  /// A copy that is drawn only, a hair beside a glyph of the text, makes that glyph look bold.
  void MarkOverprinted() {
    if (drawnOnly_.empty()) return;
    std::ranges::sort(shown_);
    for (const DrawnGlyph& copy : drawnOnly_) {
      const double size = Expansion(copy.matrix);
      const GlyphKey key{copy.font, copy.index};
      const auto first = std::ranges::lower_bound(shown_, key, {}, &ShownGlyph::first);
      for (auto shown = first; shown != shown_.end() && shown->first == key; ++shown) {
        InputGlyph& glyph = input_.glyphs[shown->second];
        const Matrix& m = glyph.matrix;
        if (SameShape(m, copy.matrix, size) &&
            DrawsBold(copy.matrix.e - m.e, copy.matrix.f - m.f, size) &&
            PaintedAlike(input_.items[glyph.item].paint, input_.items[copy.item].paint)) {
          glyph.overprinted = true;
        }
      }
    }
  }

 private:
  void AddText(const Item& item, float opacity) {
    const double penWidth = item.pen ? std::abs(item.pen->linewidth) : 0;
    const InputPaint paint{
        .filled = (item.paintFlags & paint::kFilled) != 0,
        .stroked = (item.paintFlags & paint::kStroked) != 0,
        .fill = {item.fill.color, item.fill.alpha * opacity},
        .stroke = {item.stroke.color, item.stroke.alpha * opacity},
        .lineWidth = static_cast<float>(penWidth * Expansion(item.matrix.Concat(matrix_)))};
    input_.items.push_back({IndexPath(filter_.Path().begin(), filter_.Path().end()), paint});

    const auto itemIndex = static_cast<uint32_t>(input_.items.size() - 1);
    const bool visible = paint.filled || paint.stroked;
    for (size_t index = 0; index < item.glyphs.size(); ++index) {
      const RecordedGlyph& recorded = item.glyphs[index];
      // What the clips cut away is not shown, and the clips' bounds are in the recording's space.
      if (item.clip && !item.clip->shape.bounds.Contains(Middle(recorded.input))) continue;
      const Matrix matrix = recorded.input.matrix.Concat(matrix_);
      const GlyphKey key{recorded.input.font, recorded.index};
      if (!recorded.isText) {
        drawnOnly_.push_back({key.first, key.second, matrix, itemIndex});
        continue;
      }
      shown_.emplace_back(key, input_.glyphs.size());
      InputGlyph& glyph = input_.glyphs.emplace_back(recorded.input);
      glyph.matrix = matrix;
      // A glyph that the PDF tells no character of is still drawn where its program travels.
      if (glyph.text == std::u32string_view(U"\uFFFD")) {
        if (const char32_t own = fonts_.PrivateCharacter(recorded.input.font, recorded.index))
          glyph.text = own;
      }
      const ResourceId font = OutputFont(item, index, glyph.text);
      glyph.outputAdvance = fonts_.OutputAdvance(font, glyph.text, recorded.index);
      glyph.font = FontIndex(font);
      glyph.item = itemIndex;
      if (visible) visibleGlyphs_.push_back(input_.glyphs.size() - 1);
      glyph.overprinted = StrokesBold(paint, Expansion(matrix));
    }
  }

  /// The font that the output shows the text of the glyph at `index` in. A character that the
  /// glyph alone stands for, `text`, is drawn by it where the font's face lacks one; where the face
  /// cannot take it, the text goes apart from the face.
  ResourceId OutputFont(const Item& item, size_t index, std::u32string_view text) {
    const RecordedGlyph& recorded = item.glyphs[index];
    if (text.size() != 1 || ContinuesGlyph(item, index + 1)) return recorded.input.font;
    const bool drawn = fonts_.TakeDrawnCharacter(recorded.input.font, text[0], recorded.index,
                                                 recorded.input.advance);
    return drawn ? recorded.input.font : fonts_.Uncarried(recorded.input.font);
  }

  /// The glyph at `index` lengthens the one before it, as the further glyphs under an ActualText
  /// do: the character of the one before is not the first glyph's alone.
  static bool ContinuesGlyph(const Item& item, size_t index) {
    return index < item.glyphs.size() && item.glyphs[index].isText &&
           item.glyphs[index].input.text.empty();
  }

  static bool IsPlain(const Item& item) {
    return item.blendMode == BlendMode::Normal && !item.softMasked;
  }

  /// The point of a glyph that decides whether it shows.
  static PointD Middle(const InputGlyph& glyph) {
    return glyph.matrix.Map(PointD{glyph.advance / 2, kMiddleHeight});
  }

  /// An opaque fill hides the text painted before it, wherever it lies over that text.
  void AddCover(const Item& item, float opacity) {
    const bool opaque = item.paintFlags & paint::kFilled && !item.fill.pattern &&
                        item.fill.alpha * opacity >= kOpaque && IsPlain(item);
    if (!opaque || visibleGlyphs_.empty()) return;
    for (const RectD& box : FilledRectangles(item, matrix_)) {
      covers_.push_back({box, visibleGlyphs_.size()});
    }
  }

  struct Cover {
    RectD box;  ///< In target space.
    /// It hides the first so many of `visibleGlyphs_`, those painted before it.
    size_t glyphsBefore;
  };

  uint32_t FontIndex(ResourceId id) {
    const auto [known, isNew] = fontIndices_.try_emplace(id, input_.fonts.size());
    if (isNew) {
      const FontInfo& font = *fonts_.Find(id);
      input_.fonts.push_back({id, static_cast<float>(font.metrics.ascent) / kUnitsPerEm,
                              static_cast<float>(font.metrics.descent) / kUnitsPerEm, font.bold});
    }
    return known->second;
  }

  /// The catalog's font and the glyph in its program.
  using GlyphKey = std::pair<ResourceId, int>;
  struct DrawnGlyph {
    ResourceId font;
    int index;
    Matrix matrix;  ///< In target space.
    uint32_t item;
  };

  ItemFilter& filter_;
  FontCatalog& fonts_;
  Matrix matrix_;
  GlyphInput& input_;
  std::unordered_map<ResourceId, uint32_t> fontIndices_;
  /// What each glyph of the text draws, and its index; sorted only where a copy is looked for.
  using ShownGlyph = std::pair<GlyphKey, size_t>;
  std::vector<ShownGlyph> shown_;
  std::vector<DrawnGlyph> drawnOnly_;
  /// The visible glyphs of `input_.glyphs`, in painting order.
  std::vector<size_t> visibleGlyphs_;
  std::vector<Cover> covers_;
};

}  // namespace

GlyphInput GatherText(const Content& content, ItemFilter& filter, FontCatalog& fonts,
                      const Matrix& matrix) {
  GlyphInput input;
  input.spaceWidth = [&fonts](ResourceId font) { return fonts.OutputAdvance(font, U" "); };
  input.emboldened = [&fonts](ResourceId font) { return fonts.Emboldened(font); };
  TextGatherer gatherer(filter, fonts, matrix, input);
  gatherer.AddContent(content, 1, true);
  gatherer.MarkOverprinted();
  gatherer.LeaveOutCovered();
  return input;
}

}  // namespace foliant::standalone
