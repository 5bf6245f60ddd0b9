#include "standalone/pdf/text_input.h"

#include <unordered_map>

#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/path_rules.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

constexpr float kUnitsPerEm = 1000;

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

    for (const RecordedGlyph& recorded : item.glyphs) {
      if (!recorded.isText) continue;
      InputGlyph& glyph = input_.glyphs.emplace_back(recorded.input);
      glyph.matrix = glyph.matrix.Concat(matrix_);
      glyph.outputAdvance = fonts_.OutputAdvance(recorded.input.font, glyph.text, recorded.index);
      glyph.font = FontIndex(recorded.input.font);
      glyph.item = static_cast<uint32_t>(input_.items.size() - 1);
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

  ItemFilter& filter_;
  FontCatalog& fonts_;
  Matrix matrix_;
  GlyphInput& input_;
  std::unordered_map<ResourceId, uint32_t> fontIndices_;
};

}  // namespace

GlyphInput GatherText(const Content& content, ItemFilter& filter, FontCatalog& fonts,
                      const Matrix& matrix) {
  GlyphInput input;
  input.spaceWidth = [&fonts](ResourceId font) { return fonts.OutputAdvance(font, U" "); };
  TextGatherer(filter, fonts, matrix, input).AddContent(content, 1);
  return input;
}

}  // namespace foliant::standalone
