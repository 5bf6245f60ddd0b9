#include "standalone/text/typesetting.h"

#include <algorithm>
#include <cmath>

namespace foliant::standalone {
namespace {

// In ems.
constexpr float kLevel = 0.08F;  ///< A smaller step of the baseline is no rise.
constexpr float kLeastSpace = 0.12F;
/// A glyph belongs to a link that holds its box, and many links are no taller than the letters.
constexpr float kMostAscent = 0.75F;
constexpr float kLeastAscent = 0.5F;
constexpr float kMostDescent = -0.2F;
constexpr float kLeastDescent = -0.05F;

constexpr float kScriptSizeRatio = 0.9F;
constexpr float kLeastScale = 1;
constexpr float kMostScale = 600;

// In points.
constexpr float kLeastRoundedSize = 3;
constexpr float kTwip = 0.05F;
/// The plug-in drops a character spacing between these two.
constexpr float kLeastTightening = -0.1F;
constexpr float kLeastWidening = 1;
/// How far a word may begin or end beyond its place.
constexpr float kMostOvershoot = 0.6F;

float Limited(float value, float low, float high) {
  return value >= low ? std::min(value, high) : low;
}

/// Word processors know only half points, and widths must be those of the size they will use.
float OutputSize(float size) { return size < kLeastRoundedSize ? size : std::round(2 * size) / 2; }

TextState StateOf(const Glyph& glyph, float rise, float lineSize, const InputFont& font) {
  const float size = OutputSize(glyph.size);
  TextState state{
      .fontId = font.id,
      .size = size,
      .ascent = size * Limited(font.ascent > 0 ? font.ascent : 1, kLeastAscent, kMostAscent),
      .descent = size * Limited(font.descent < 0 ? font.descent : -1, kMostDescent, kLeastDescent),
      .horizontalScale = Limited(std::round(100 * glyph.stretch), kLeastScale, kMostScale),
      .rise = rise,
      .slant = std::round(10 * glyph.slant) / 10,
      .styleFlags = glyph.lineStyle};
  if (rise != 0 && glyph.size < kScriptSizeRatio * lineSize) {
    state.styleFlags |= rise > 0 ? text_style::kSuperscript : text_style::kSubscript;
  }
  return state;
}

float EmWidth(const TextState& state) { return state.size * state.horizontalScale / 100; }

std::vector<Sort> SetGlyphs(const Phrase& line, std::span<const OutputFont> fonts) {
  std::vector<Sort> sorts;
  sorts.reserve(line.glyphs.size());
  float lastY = line.baseline;
  float rise = 0;
  for (const Glyph* glyph : line.glyphs) {
    // Only a step changes the rise: a line that is askew has none.
    if (std::abs(glyph->y - lastY) > kLevel * line.size) {
      rise = glyph->y - line.baseline;
      if (std::abs(rise) <= kLevel * line.size) rise = 0;
    }
    lastY = glyph->y;
    const TextState state = StateOf(*glyph, rise, line.size, fonts[glyph->font].font);
    sorts.push_back({.glyph = glyph,
                     .text = glyph->text,
                     .state = state,
                     .x = glyph->x - line.left,
                     .drawnWidth = glyph->width,
                     .outputWidth = glyph->outputAdvance * EmWidth(state)});
  }
  return sorts;
}

/// A hair beyond whole twips, away from zero, so that the plug-in's truncation keeps them.
float CharacterCount(std::span<const Sort> sorts) {
  float count = 0;
  for (const Sort& sort : sorts) count += static_cast<float>(sort.text.size());
  return count;
}

float InWholeTwips(float spacing) {
  return (std::floor(spacing / kTwip) + std::copysign(0.1F, spacing)) * kTwip;
}

bool SameState(const TextState& a, const TextState& b) {
  return a.fontId == b.fontId && a.size == b.size && a.horizontalScale == b.horizontalScale &&
         a.rise == b.rise && a.slant == b.slant && a.styleFlags == b.styleFlags;
}

/// Gives a word that is spaced out, or longer than `room` in the output font, one even spacing;
/// kerning is left to the next space. Returns the word's length in the output, with the change to
/// the space before it. `before` is the line so far.
///
/// The plug-in widens no character that ends a line. So the last word of a vertical line is spaced
/// out by the gaps between its characters, which sets each where it is drawn; a horizontal line
/// keeps the shortfall as room for an output font that comes out wider, and would wrap it.
///
/// An office suite sets the last character of a run without a condensed spacing, so that it cannot
/// run into what follows. So a word is condensed by its other characters and by the plain space
/// before it, which then joins its run, and never as much as the word before, whose run would go
/// on into it; a word processor that condenses every character sets the word a little shorter.
float SpaceLetters(std::span<Sort> word, float room, std::span<Sort> before,
                   bool endsVerticalLine) {
  float length = 0;
  for (const Sort& sort : word) length += sort.outputWidth;
  const float count = CharacterCount(word);
  Sort* space = before.empty() ? nullptr : &before.back();
  const bool joinsSpace =
      space && !space->isTab && space->spacing == 0 && SameState(space->state, word.front().state);
  const float gaps = count - CharacterCount(word.last(1));
  const float condensed = gaps + (joinsSpace ? 1 : 0);
  const float drawn = word.back().x + word.back().drawnWidth - word.front().x;
  float spacing = 0;
  if (length > room && condensed > 0) {
    spacing =
        InWholeTwips(std::min((std::min(drawn, room) - length) / condensed, kLeastTightening));
    if (joinsSpace && before.size() > 1 && before[before.size() - 2].spacing == spacing) {
      spacing -= kTwip;
    }
    if (joinsSpace) space->spacing = spacing;
  } else if (const float widened = endsVerticalLine ? gaps : count;
             widened > 0 && count > 1 && (drawn - length) / widened > kLeastWidening) {
    spacing = InWholeTwips((drawn - length) / widened);
  }
  for (Sort& sort : word) sort.spacing = spacing;
  return length + spacing * (spacing < 0 ? condensed : count);
}

/// The space that leads from `pen` to the next word.
Sort SpaceBetween(const Sort& before, const Sort& after, float pen,
                  std::span<const OutputFont> fonts) {
  constexpr uint32_t kScripts = text_style::kSubscript | text_style::kSuperscript;
  const Sort& model = (before.state.styleFlags & kScripts) != 0 ? after : before;
  const float gap = after.x - before.x - before.drawnWidth;
  Sort space{.glyph = model.glyph,
             .text = U" ",
             .state = model.state,
             .x = pen,
             .drawnWidth = std::max(after.x - pen, 0.0F),
             .outputWidth = fonts[model.glyph->font].spaceWidth * EmWidth(model.state),
             .isTab = gap >= kTabGap * model.state.size};
  const uint32_t shared = space.isTab ? 0 : before.glyph->lineStyle & after.glyph->lineStyle;
  space.state.styleFlags = (model.state.styleFlags & kScripts) | shared;

  const float missing = std::max(after.x - pen, kLeastSpace * model.state.size) - space.outputWidth;
  // A space is a run of its own, which the office suite would not condense; the next word makes up
  // for one that is too wide.
  if (missing > kLeastWidening + kTwip) {
    space.spacing = InWholeTwips(missing);
  }
  return space;
}

}  // namespace

std::vector<Sort> SetLine(const Phrase& line, std::span<const OutputFont> fonts) {
  std::vector<Sort> glyphs = SetGlyphs(line, fonts);
  std::vector<Sort> sorts;
  sorts.reserve(glyphs.size() + glyphs.size() / 4);
  float pen = 0;
  for (auto first = glyphs.begin(); first != glyphs.end();) {
    const auto next = std::find_if(first + 1, glyphs.end(),
                                   [](const Sort& sort) { return sort.glyph->startsWord; });
    const Sort& last = *(next - 1);
    const float end = last.x + last.drawnWidth;
    // A word may take up to a third of the space that follows it.
    const float spare = next == glyphs.end() ? 0 : std::min(next->x - end, last.state.size) / 3;
    pen +=
        SpaceLetters({first, next}, end + std::max(spare, kMostOvershoot) - std::max(pen, first->x),
                     sorts, next == glyphs.end() && first->glyph->upright);
    sorts.insert(sorts.end(), first, next);
    if (next != glyphs.end()) {
      sorts.push_back(SpaceBetween(last, *next, pen, fonts));
      pen += sorts.back().outputWidth + sorts.back().spacing;
    }
    first = next;
  }
  return sorts;
}

}  // namespace foliant::standalone
