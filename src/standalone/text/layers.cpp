#include "standalone/text/layers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <span>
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
/// In ems: the middle of the room of an East Asian glyph above its baseline, which the middle of a
/// vertical line passes through.
constexpr float kUprightMiddle = 0.38F;
// In ems, for glyphs one under the other: how far their middles may stand apart across the line,
// and the longest step down the line.
constexpr double kMostOffAxis = 0.15;
constexpr double kMostVerticalStep = 2;
/// Of the sides of a glyph's em, for glyphs of one size and turn.
constexpr double kSameShape = 0.02;

struct LayerKey {
  int degrees = 0;
  bool mirrored = false;
  bool invisible = false;

  auto Fields() const { return std::tie(degrees, mirrored, invisible); }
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

/// The way down a vertical line of upright glyphs that run along `direction`.
PointD Downward(PointD direction) { return {direction.y, -direction.x}; }

bool HaveSameShape(const Matrix& a, const Matrix& b) {
  const double most = kSameShape * Length(a.a, a.b);
  return std::abs(a.a - b.a) <= most && std::abs(a.b - b.b) <= most &&
         std::abs(a.c - b.c) <= most && std::abs(a.d - b.d) <= most;
}

/// Whether `next`, painted right after `glyph` in the same font and size, stands under it as the
/// next glyph of a vertical line does: centred on the same axis, and no more than a step below.
bool StandsUnder(const InputGlyph& glyph, const InputGlyph& next) {
  if (!HaveSameShape(glyph.matrix, next.matrix)) return false;
  const PointD origin = glyph.matrix.Invert().Map(PointD{next.matrix.e, next.matrix.f});
  const double offAxis = origin.x + (next.advance - glyph.advance) / 2;
  return std::abs(offAxis) <= kMostOffAxis && origin.y < -kSameLine &&
         origin.y >= -kMostVerticalStep;
}

bool IsIdeograph(const InputGlyph& glyph) {
  return !glyph.text.empty() && IsIdeographic(glyph.text.front());
}

/// Which glyphs stand upright in vertical lines: those of a font that writes from top to bottom,
/// and runs of ideographs that a horizontal font paints one under the other. A run must be mostly
/// ideographs, which a column of figures is not.
std::vector<bool> FindUprightGlyphs(const GlyphInput& input) {
  std::vector<bool> upright(input.glyphs.size());
  const auto markRun = [&](size_t first, size_t end) {
    const auto run = std::span(input.glyphs).subspan(first, end - first);
    if (run.size() < 2 || 2 * std::ranges::count_if(run, IsIdeograph) <= std::ssize(run)) return;
    std::fill(upright.begin() + static_cast<ptrdiff_t>(first),
              upright.begin() + static_cast<ptrdiff_t>(end), true);
  };
  size_t first = 0;
  for (size_t i = 0; i < input.glyphs.size(); ++i) {
    const InputGlyph& glyph = input.glyphs[i];
    if (glyph.vertical) upright[i] = true;
    if (i > first && !StandsUnder(input.glyphs[i - 1], glyph)) {
      markRun(first, i);
      first = i;
    }
  }
  markRun(first, input.glyphs.size());
  return upright;
}

/// An upright glyph takes the room that the vertical line gives it, down the line, and centres on
/// the line's middle. A horizontal font's glyph takes an em, placed as its ascent and descent put
/// it.
Glyph PlaceUpright(const InputGlyph& source, const Matrix& toLayer, const GlyphInput& input) {
  const Matrix m = source.matrix.Concat(toLayer);
  const InputFont& font = input.fonts[source.font];
  const float room = font.ascent - font.descent;
  const bool horizontal = !source.vertical && room > 0;
  const float top = horizontal ? font.ascent / room : source.verticalTop;
  const float height = horizontal ? 1 : source.verticalAdvance;
  const float advance = std::abs(source.advance);
  const PointD upperLeft = m.Map(PointD{0, top});
  const PointD lowerRight = m.Map(PointD{advance, top - height});
  const double size = std::abs(m.Determinant()) / Length(m.a, m.b);
  const double middle = (upperLeft.y + lowerRight.y) / 2;
  return {.text = CleanText(source.text),
          .x = static_cast<float>(std::min(upperLeft.x, lowerRight.x)),
          .y = static_cast<float>(middle - kUprightMiddle * size),
          .width = static_cast<float>(std::abs(lowerRight.x - upperLeft.x)),
          .size = static_cast<float>(size),
          .outputAdvance = height,
          .font = source.font,
          .item = source.item,
          .bold = font.bold || source.overprinted,
          .overprinted = source.overprinted,
          .upright = true};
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
    toLayer_ = layer_.toTarget.Invert();
  }

  void Add(const InputGlyph& source, bool upright, const GlyphInput& input) {
    Glyph glyph = upright ? PlaceUpright(source, toLayer_, input) : Place(source, toLayer_, input);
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
  const std::vector<bool> upright = FindUprightGlyphs(input);
  for (size_t i = 0; i < input.glyphs.size(); ++i) {
    const InputGlyph& glyph = input.glyphs[i];
    if (!IsSound(glyph, input) || !IsOnPage(glyph, input.visible)) continue;
    // Upright glyphs share the layer of the words that are turned to run down their lines.
    const PointD direction =
        upright[i] ? Downward(Direction(glyph.matrix)) : Direction(glyph.matrix);
    const InputPaint& paint = input.items[glyph.item].paint;
    const LayerKey key{.degrees = Round(std::atan2(direction.y, direction.x) / kDegree),
                       .mirrored = glyph.matrix.Determinant() < 0,
                       .invisible = !paint.filled && !paint.stroked};
    builders.try_emplace(key, direction, key).first->second.Add(glyph, upright[i], input);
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
