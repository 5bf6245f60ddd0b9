#include "standalone/text/layers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>

#include "standalone/text/characters.h"
#include "utility/numeric.h"

namespace foliant::standalone {
namespace {

constexpr double kLeastSize = 0.05;
/// No coordinate or size of a real page comes near it, and a float still resolves its points.
constexpr double kFarthest = 1e6;
/// Text this little askew, as the lines of a scan are, counts as running along the axis.
constexpr double kAxisSlope = 0.026;
constexpr double kDegree = std::numbers::pi / 180;
/// In ems: glyphs whose baselines are this close are on one line.
constexpr float kSameLine = 0.5F;

struct LayerKey {
  int degrees = 0;
  bool mirrored = false;
  bool vertical = false;
  bool invisible = false;

  auto Fields() const { return std::tie(degrees, mirrored, vertical, invisible); }
  bool operator<(const LayerKey& other) const { return Fields() < other.Fields(); }
};

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

/// Every comparison fails for NaN.
bool IsSound(const InputGlyph& glyph, const GlyphInput& input) {
  const Matrix& m = glyph.matrix;
  const double emWidth = Length(m.a, m.b);
  const double size = std::abs(m.Determinant()) / emWidth;
  return glyph.font < input.fonts.size() && glyph.item < input.items.size() &&
         emWidth >= kLeastSize && size >= kLeastSize &&
         Length(m.c, m.d) + Length(m.e, m.f) < kFarthest &&
         emWidth * (1 + std::abs(glyph.advance) + std::abs(glyph.outputAdvance)) < kFarthest;
}

bool IsOnPage(const InputGlyph& glyph, const RectD& page) {
  constexpr double kMiddleHeight = 0.3;
  return page.IsEmpty() ||
         page.Contains(glyph.matrix.Map(PointD{glyph.advance / 2, kMiddleHeight}));
}

/// The unit vector along the baseline.
PointD Direction(const Matrix& m) {
  if (std::abs(m.b) <= kAxisSlope * std::abs(m.a)) return {std::copysign(1.0, m.a), 0};
  if (std::abs(m.a) <= kAxisSlope * std::abs(m.b)) return {0, std::copysign(1.0, m.b)};
  return PointD{m.a, m.b} * (1 / Length(m.a, m.b));
}

Glyph Place(const InputGlyph& source, const Matrix& toLayer, const GlyphInput& input) {
  const Matrix m = source.matrix.Concat(toLayer);
  const double emWidth = Length(m.a, m.b);
  const double size = std::abs(m.Determinant()) / emWidth;
  const float advance = std::abs(source.advance);
  return {.text = CleanText(source.text),
          .x = static_cast<float>(m.e),
          .y = static_cast<float>(m.f),
          .width = static_cast<float>(advance * emWidth),
          .size = static_cast<float>(size),
          .stretch = static_cast<float>(emWidth / size),
          .slant = static_cast<float>((m.a * m.c + m.b * m.d) / emWidth / size),
          .outputAdvance = source.outputAdvance > 0 ? source.outputAdvance : advance,
          .font = source.font,
          .item = source.item,
          .bold = input.fonts[source.font].bold || source.overprinted,
          .overprinted = source.overprinted};
}

class LayerBuilder {
 public:
  LayerBuilder(PointD direction, const LayerKey& key) {
    const double up = key.mirrored ? -1 : 1;
    layer_.toTarget = {direction.x, direction.y, -direction.y * up, direction.x * up, 0, 0};
    layer_.vertical = key.vertical;
    toLayer_ = layer_.toTarget.Invert();
  }

  void Add(const InputGlyph& source, const GlyphInput& input) {
    Glyph glyph = Place(source, toLayer_, input);
    if (source.text.empty()) {
      LengthenLast(glyph);
    } else if (glyph.text.find_first_not_of(U' ') != std::u32string::npos) {
      NoteBlankBefore(glyph);
      layer_.glyphs.push_back(std::move(glyph));
    } else if (!glyph.text.empty()) {
      blankX_ = glyph.x;
    }
  }

  Layer Take() { return std::move(layer_); }

 private:
  void LengthenLast(const Glyph& rest) {
    if (layer_.glyphs.empty()) return;
    Glyph& last = layer_.glyphs.back();
    const float gap = std::max(rest.x - last.Right(), last.x - rest.Right());
    if (std::abs(rest.y - last.y) > kSameLine * last.size || gap > last.size) return;
    const float right = std::max(last.Right(), rest.Right());
    last.x = std::min(last.x, rest.x);
    last.width = right - last.x;
    if (rest.item != last.item) last.otherItem = rest.item;
  }

  /// A line may be painted from either end: the word starts with the glyph right of the blank.
  void NoteBlankBefore(Glyph& next) {
    if (blankX_ && !layer_.glyphs.empty()) {
      Glyph& last = layer_.glyphs.back();
      if (last.x < *blankX_ && *blankX_ < next.x) next.startsWord = true;
      if (next.x < *blankX_ && *blankX_ < last.x) last.startsWord = true;
    }
    blankX_.reset();
  }

  Layer layer_;
  Matrix toLayer_;
  std::optional<float> blankX_;
};

}  // namespace

std::vector<Layer> SplitIntoLayers(const GlyphInput& input) {
  std::map<LayerKey, LayerBuilder> builders;
  for (const InputGlyph& glyph : input.glyphs) {
    if (!IsSound(glyph, input) || !IsOnPage(glyph, input.visible)) continue;
    const PointD direction = Direction(glyph.matrix);
    const InputPaint& paint = input.items[glyph.item].paint;
    const LayerKey key{.degrees = Round(std::atan2(direction.y, direction.x) / kDegree),
                       .mirrored = glyph.matrix.Determinant() < 0,
                       .vertical = glyph.vertical,
                       .invisible = !paint.filled && !paint.stroked};
    builders.try_emplace(key, direction, key).first->second.Add(glyph, input);
  }

  std::vector<Layer> layers;
  layers.reserve(builders.size());
  for (auto& [key, builder] : builders) layers.push_back(builder.Take());
  std::stable_partition(layers.begin(), layers.end(), [&](const Layer& layer) {
    const Matrix onPage = layer.toTarget.Concat(input.toUpright);
    return Direction(onPage) == PointD{1, 0} && onPage.d > 0;
  });
  return layers;
}

}  // namespace foliant::standalone
