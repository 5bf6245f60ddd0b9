/*
 * Turns blocks of grouped phrases into the flat tables of a text model: characters, lines, blocks,
 * and the colours and states they refer to by index. The constructor prepares the fonts, item
 * paths and paints, which later steps look up by font or item index. AddBlock then works down
 * through paragraphs and lines to single UTF-16 units, appending to shared vectors, so an
 * element's index is the size of its vector just before it is added. Equal colours and states are
 * stored once.
 */
#include "standalone/text/model_builder.h"

#include <algorithm>
#include <cmath>

#include "platform/unicode.h"
#include "standalone/text/characters.h"
#include "standalone/text/reading_order.h"

namespace foliant::standalone {
namespace {

// In ems.
constexpr float kUsualSpace = 0.25F;
constexpr float kWidestSpace = 2;

/// In points: keeps the middle of the last character, by which it is found, inside its block.
constexpr float kEndMargin = 0.1F;

constexpr char32_t kFirstSupplementary = 0x10000;

template <typename T>
uint32_t CountOf(const std::vector<T>& values) {
  return static_cast<uint32_t>(values.size());
}

/// The index of `value` in `values`, to which it is added when `key` is new.
template <typename Key, typename T>
uint32_t Intern(std::map<Key, uint32_t>& indices, const Key& key, std::vector<T>& values,
                const T& value) {
  // The index is taken before the value is appended, so the map and the vector must grow only
  // together, through this function.
  const auto [entry, isNew] = indices.try_emplace(key, CountOf(values));
  if (isNew) values.push_back(value);
  return entry->second;
}

float FiniteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// Characters from U+10000 up take two UTF-16 units, so a text of "a" and U+1D400 counts 3.
uint32_t UnitCount(std::u32string_view text) {
  const auto pairs =
      std::ranges::count_if(text, [](char32_t c) { return c >= kFirstSupplementary; });
  return static_cast<uint32_t>(std::ssize(text) + pairs);
}

}  // namespace

ModelBuilder::ModelBuilder(const GlyphInput& input)
    : toUpright_(input.toUpright), emboldened_(input.emboldened) {
  for (const InputFont& font : input.fonts) {
    const float space = input.spaceWidth ? input.spaceWidth(font.id) : 0;
    // A NaN fails both comparisons and so gets the usual space too. One entry is added per input
    // font, which keeps the indices equal to those of the input.
    fonts_.push_back({font, space > 0 && space < kWidestSpace ? space : kUsualSpace});
  }
  for (const InputItem& item : input.items) model_.itemPaths.push_back(item.path);
  AddPaints(input.items);
  model_.characters.reserve(input.glyphs.size() + input.glyphs.size() / 4);
}

void ModelBuilder::AddPaints(std::span<const InputItem> items) {
  std::map<std::pair<ColorRef, float>, uint32_t> colorIndices;
  const auto colorId = [&](bool used, InputColor color) {
    // An unused colour is reset, so paints that differ only in it share one state. Making the
    // opacity finite also keeps NaN, which has no place in an ordering, out of the map's keys.
    color = used ? InputColor{color.rgb, FiniteOr(color.opacity, 1)} : InputColor();
    return Intern(colorIndices, std::pair(color.rgb, color.opacity), model_.colors, color);
  };
  std::map<std::tuple<uint32_t, uint32_t, uint32_t, float>, uint32_t> stateIndices;
  for (const InputItem& item : items) {
    const InputPaint& paint = item.paint;
    const TextGraphicState state{.fillColorId = colorId(paint.filled, paint.fill),
                                 .strokeColorId = colorId(paint.stroked, paint.stroke),
                                 .flags = (paint.filled ? TextGraphicState::kFilled : 0) |
                                          (paint.stroked ? TextGraphicState::kStroked : 0),
                                 .lineWidth = paint.stroked ? FiniteOr(paint.lineWidth, 0) : 0};
    const std::tuple key(state.fillColorId, state.strokeColorId, state.flags, state.lineWidth);
    // One entry per item, in item order, since AddSort looks it up by the glyph's item index.
    graphicStateOfItem_.push_back(Intern(stateIndices, key, model_.graphicStates, state));
  }
}

void ModelBuilder::AddDecorations(const std::vector<IndexPath>& paths) {
  model_.decorationPaths.insert(model_.decorationPaths.end(), paths.begin(), paths.end());
}

void ModelBuilder::AddBlock(const BlockBox& block, const Matrix& layerToTarget) {
  // The plug-in sorts and anchors a turned block by its box as it is, unmapped. So the origin of
  // the block's space is chosen to put that box where the block is on the upright page.
  const PointF centre = block.box.Centre();
  // If the centre (100, 50) maps to (-50, 100) on the upright page, the shift is (-150, 50). The
  // box moves by it, and the block's matrix first takes it back, so the text stays in place in
  // target space.
  PointF shift = layerToTarget.Concat(toUpright_).Map(centre) - centre;
  shift = {FiniteOr(shift.x, 0), FiniteOr(shift.y, 0)};

  TextModel::Block added{.box = block.box.Translated(shift.x, shift.y),
                         .matrix = Matrix::Translation(-shift.x, -shift.y).Concat(layerToTarget),
                         .firstItem = kNoItem};
  const size_t firstCharacter = model_.characters.size();
  for (const ParagraphBox& placed : block.paragraphs) {
    HostParagraphInfo paragraph = AddParagraph(placed, layerToTarget);
    paragraph.box = placed.box.Translated(shift.x, shift.y);
    added.paragraphs.push_back(paragraph);
  }
  for (const auto& character : std::span(model_.characters).subspan(firstCharacter)) {
    // Starting from kNoItem, the largest value, the minimum over this block's own characters is
    // its earliest item; a block without characters keeps kNoItem.
    added.firstItem = std::min(added.firstItem, character.item);
  }
  model_.blocks.push_back(std::move(added));
}

HostParagraphInfo ModelBuilder::AddParagraph(const ParagraphBox& placed,
                                             const Matrix& layerToTarget) {
  // The index of the paragraph's first line also serves as the group key that its lines share.
  const uint32_t firstLine = CountOf(model_.lines);
  float ascent = placed.firstAscent;
  for (const Phrase& line : placed.paragraph.lines) {
    const uint32_t firstChar = CountOf(model_.characters);
    // Must run before the line is pushed: the characters take the current number of lines as the
    // index of their line.
    AddCharacters(line);
    // A line's space has its origin at the left end of its baseline, and the block's shift plays
    // no part in it.
    model_.lines.push_back(
        {.matrix = Matrix::Translation(line.left, line.baseline).Concat(layerToTarget),
         .lineBox = {0, -placed.descent, line.Width(), ascent},
         .firstChar = firstChar,
         .charCount = CountOf(model_.characters) - firstChar,
         .groupKey = firstLine});
    // Only the first line uses firstAscent.
    ascent = placed.ascent;
  }
  return {firstLine, CountOf(model_.lines) - firstLine, placed.paragraph.align};
}

void ModelBuilder::AddCharacters(const Phrase& line) {
  std::vector<Sort> sorts = SetLine(line, fonts_);
  uint32_t order = 0;
  for (Sort& sort : sorts) {
    if (sort.glyph->overprinted)
      sort.state.fontId = emboldened_ ? emboldened_(sort.state.fontId) : sort.state.fontId;
    // Numbered before the reordering, so `order` keeps the sequence in which SetLine gave the
    // sorts. It counts UTF-16 units: after a two-letter ligature at 0 comes 2.
    sort.order = order;
    order += UnitCount(sort.text);
  }
  PutInReadingOrder(sorts);
  for (const Sort& sort : sorts) AddSort(sort, line.Width());
}

/// The letters of a ligature share its width. A mark, and the second half of a surrogate pair, has
/// none and lies at the middle of what it belongs to.
void ModelBuilder::AddSort(const Sort& sort, float lineWidth) {
  // The first character is left out of the count, so there is at least one letter to divide by
  // even if the text begins with a mark. The text must not be empty.
  const auto marks = std::count_if(sort.text.begin() + 1, sort.text.end(), IsCombiningMark);
  const auto letters = static_cast<float>(std::ssize(sort.text) - marks);
  const bool rightToLeft = IsRightToLeft(sort.text.front());
  TextModel::Character next{.glyph = {.hostLine = CountOf(model_.lines),
                                      .textStateIndex = TextStateIndex(sort.state),
                                      .graphicStateIndex = graphicStateOfItem_[sort.glyph->item],
                                      .order = sort.order},
                            .rightToLeft = rightToLeft,
                            .upright = sort.glyph->upright,
                            .item = sort.glyph->item,
                            .otherItem = sort.glyph->otherItem};
  const auto add = [&](char16_t unit) {
    next.code = unit;
    // The spacing is left out for a low surrogate, so that a pair gets it once. With width 8 and
    // spacing 0.5, the high half advances by 8.5 and the low half by 0.
    next.glyph.advance = next.glyph.width + (platform::IsLowSurrogate(unit) ? 0 : sort.spacing);
    model_.characters.push_back(next);
    ++next.glyph.order;
    // Whatever follows without a placement of its own, a low surrogate or a mark, lands at the
    // middle with no width. Further ones stay there, as half of zero moves nothing.
    next.glyph.x += next.glyph.width / 2;
    next.glyph.width = next.drawnWidth = 0;
  };

  float letter = 0;
  for (const char32_t code : sort.text) {
    if (letter == 0 || !IsCombiningMark(code)) {
      next.drawnWidth = sort.drawnWidth / letters;
      next.glyph.width = sort.outputWidth / letters;
      next.glyph.x = std::min(sort.x + letter++ * next.drawnWidth,
                              lineWidth - next.glyph.width / 2 - kEndMargin);
    }
    for (const char16_t unit : platform::EncodeUtf16(code)) add(unit);
  }
}

uint32_t ModelBuilder::TextStateIndex(const TextState& state) {
  // States that agree in these fields share one entry, so a field missing from the key could not
  // keep two states apart.
  const StateKey key(state.fontId, state.size, state.horizontalScale, state.rise, state.slant,
                     state.styleFlags);
  return Intern(textStateIndices_, key, model_.textStates, state);
}

}  // namespace foliant::standalone
