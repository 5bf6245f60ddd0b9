#include "standalone/pdf/text_input.h"

#include <cmath>
#include <map>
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

  void AddContent(const Content& content, float opacity) {
    for (size_t i = 0; i < content.items.size(); ++i) {
      ThrowIfCancelled();
      const Item& item = content.items[i];
      filter_.Enter(i, [&] {
        if (item.kind == ItemKind::Form) AddContent(*item.form, opacity * item.fill.alpha);
        if (item.kind == ItemKind::Text) AddText(item, opacity);
        if (item.kind == ItemKind::Path) AppendRules(item, filter_.Path(), matrix_, input_.rules);
      });
    }
  }

  /// A copy that is drawn only, a hair beside a glyph of the text, makes that glyph look bold.
  void MarkOverprinted() {
    for (const DrawnGlyph& copy : drawnOnly_) {
      const double size = Expansion(copy.matrix);
      const auto [first, last] = shown_.equal_range({copy.font, copy.index});
      for (auto shown = first; shown != last; ++shown) {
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
    for (const RecordedGlyph& recorded : item.glyphs) {
      const Matrix matrix = recorded.input.matrix.Concat(matrix_);
      const GlyphKey key{recorded.input.font, recorded.index};
      if (!recorded.isText) {
        drawnOnly_.push_back({key.first, key.second, matrix, itemIndex});
        continue;
      }
      shown_.emplace(key, input_.glyphs.size());
      InputGlyph& glyph = input_.glyphs.emplace_back(recorded.input);
      glyph.matrix = matrix;
      glyph.outputAdvance = fonts_.OutputAdvance(recorded.input.font, glyph.text, recorded.index);
      glyph.font = FontIndex(recorded.input.font);
      glyph.item = itemIndex;
      glyph.overprinted = StrokesBold(paint, Expansion(matrix));
    }
  }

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
  /// The glyphs of the text, by what they draw.
  std::multimap<GlyphKey, size_t> shown_;
  std::vector<DrawnGlyph> drawnOnly_;
};

}  // namespace

GlyphInput GatherText(const Content& content, ItemFilter& filter, FontCatalog& fonts,
                      const Matrix& matrix) {
  GlyphInput input;
  input.spaceWidth = [&fonts](ResourceId font) { return fonts.OutputAdvance(font, U" "); };
  input.emboldened = [&fonts](ResourceId font) { return fonts.Emboldened(font); };
  TextGatherer gatherer(filter, fonts, matrix, input);
  gatherer.AddContent(content, 1);
  gatherer.MarkOverprinted();
  return input;
}

}  // namespace foliant::standalone
