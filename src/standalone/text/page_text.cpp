/*
 * Groups a page's glyphs into one TextModel and serves it through COM interfaces. PageText takes
 * the model once and then only reads it, and each TextBlock it hands out shares ownership of it,
 * so a block may outlive its page text. Simple getters go through two helpers that copy a record
 * out and turn a null pointer or a bad index into an HRESULT. The functions at the end cast an
 * interface back to its class to reach the item paths in the model.
 */
#include "standalone/text/page_text.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "standalone/host_color.h"
#include "standalone/text/clusters.h"
#include "standalone/text/text_model.h"
#include "utility/errors/guard.h"
#include "utility/memory/com_object.h"

namespace foliant::standalone {
namespace {

using Character = TextModel::Character;

// In ems: what the glyphs of most fonts stay within.
constexpr float kInkAscent = 0.92F;
constexpr float kInkDescent = -0.25F;

template <typename T, typename Value>
HRESULT Give(T* out, const Value& value) {
  if (!out) return E_POINTER;
  *out = static_cast<T>(value);
  return S_OK;
}

// The index is checked before the pointer, so a bad index gives E_INVALIDARG even when `out` is
// null, and `out` stays untouched on failure. `field` may be a member pointer or a callable; by
// default the whole record is copied.
template <typename T, typename Record, typename Field = std::identity>
HRESULT GiveAt(T* out, const std::vector<Record>& records, uint32_t index, Field field = {}) {
  return index < records.size() ? Give(out, std::invoke(field, records[index])) : E_INVALIDARG;
}

/// As many of the characters as there are.
std::span<const Character> CharactersOf(const TextModel& model, size_t first, size_t count) {
  // Both ends are clamped: of 10 characters, first 8 and count 5 give the last 2, and first 12
  // gives an empty span.
  const auto rest = std::span(model.characters).subspan(std::min(first, model.characters.size()));
  return rest.first(std::min(count, rest.size()));
}

/// Around characters of one line, in target space.
Quad QuadAround(std::span<const Character> characters, const TextModel& model) {
  // The box is built in the line's own space, where text runs along x, and only the line's matrix
  // takes it to the target. At size 10 and rise 0 it reaches from -2.5 to 9.2. The characters must
  // not be empty and must share one line, as the first one's matrix serves for all.
  const auto boxOf = [&](const Character& character) {
    const TextState& state = model.textStates[character.glyph.textStateIndex];
    return RectF{character.glyph.x, state.rise + kInkDescent * state.size,
                 character.glyph.x + character.drawnWidth, state.rise + kInkAscent * state.size};
  };
  RectF box = boxOf(characters.front());
  for (const Character& character : characters) box = box.Union(boxOf(character));
  return model.lines[characters.front().glyph.hostLine].matrix.MapQuad(Quad::FromRect(box));
}

class TextBlock final : public ComObject<ITextBlock> {
 public:
  TextBlock(std::shared_ptr<const TextModel> model, uint32_t index)
      : model_(std::move(model)), block_(model_->blocks[index]) {}

  const IndexPath& FirstItemPath() const { return model_->itemPaths[block_.firstItem]; }

  HRESULT GetParagraphCount(uint32_t* count) override {
    return Give(count, block_.paragraphs.size());
  }
  HRESULT GetParagraph(uint32_t index, HostParagraphInfo* paragraph) override {
    return GiveAt(paragraph, block_.paragraphs, index);
  }
  HRESULT GetBox(RectF* box) override { return Give(box, block_.box); }
  HRESULT GetMatrix(Matrix* matrix) override { return Give(matrix, block_.matrix); }

 private:
  std::shared_ptr<const TextModel> model_;
  // Refers into the model that `model_` keeps alive. It must be declared after `model_`, because
  // its initializer reads through that member.
  const TextModel::Block& block_;
};

class PageText final : public ComObject<IPageText> {
 public:
  explicit PageText(TextModel model) : model_(std::make_shared<TextModel>(std::move(model))) {}

  const TextModel& Model() const { return *model_; }

  HRESULT GetCharCount(uint32_t* count) override { return Give(count, model_->characters.size()); }
  // Each character record holds one glyph, so both counts agree and one index serves for both.
  HRESULT GetGlyphCount(uint32_t* count) override { return GetCharCount(count); }
  HRESULT GetLineCounts(uint32_t* lines) override { return Give(lines, model_->lines.size()); }
  HRESULT GetBlockCount(uint32_t* count) override { return Give(count, model_->blocks.size()); }

  HRESULT GetCharCode(uint32_t index, char16_t* code) override {
    return GiveAt(code, model_->characters, index, &Character::code);
  }
  HRESULT GetCharFlags(uint32_t index, uint32_t* flags) override {
    return GiveAt(flags, model_->characters, index, [](const Character& found) {
      return (found.rightToLeft ? kRightToLeft : 0) | (found.upright ? kVertical : 0);
    });
  }
  HRESULT GetGlyph(uint32_t index, GlyphInfo* glyph) override {
    return GiveAt(glyph, model_->characters, index, &Character::glyph);
  }
  HRESULT GetTextState(uint32_t index, TextState* state) override {
    return GiveAt(state, model_->textStates, index);
  }
  HRESULT GetGraphicState(uint32_t index, TextGraphicState* state) override {
    return GiveAt(state, model_->graphicStates, index);
  }
  HRESULT GetLine(uint32_t index, HostLineInfo* line) override {
    return GiveAt(line, model_->lines, index);
  }

  HRESULT GetColor(uint32_t id, IHostColor** color, double* opacity) override {
    if (id >= model_->colors.size()) return E_INVALIDARG;
    if (opacity) *opacity = model_->colors[id].opacity;
    return Guard([&] { return MakeHostColor(model_->colors[id].rgb).CopyTo(color); });
  }

  HRESULT GetBlock(uint32_t index, ITextBlock** block) override {
    if (index >= model_->blocks.size()) return E_INVALIDARG;
    return Guard([&] { return MakeCom<TextBlock>(model_, index).CopyTo(block); });
  }

  HRESULT GetRangeBox(uint32_t firstChar, uint32_t count, IQuadList* quads,
                      RectF* bounds) override {
    const auto sameLine = [](const Character& a, const Character& b) {
      return a.glyph.hostLine == b.glyph.hostLine;
    };
    HRESULT result = S_OK;
    std::optional<RectF> all;
    ForEachCluster(CharactersOf(*model_, firstChar, count), sameLine, [&](auto line) {
      const Quad quad = QuadAround(line, *model_);
      // The first quad is united with itself, as starting from a default rectangle could pull that
      // rectangle into the bounds.
      all = quad.Bounds().Union(all.value_or(quad.Bounds()));
      // After a failed insert no more quads are added, but the bounds still grow over the whole
      // range, and the failure is returned.
      if (quads && Succeeded(result)) result = quads->Insert(&quad, 1, kAtEnd);
    });
    if (bounds) *bounds = all.value_or(RectF());
    return result;
  }

 private:
  std::shared_ptr<const TextModel> model_;
};

const TextModel& ModelOf(IPageText& text) { return static_cast<PageText&>(text).Model(); }

}  // namespace

ComPtr<IPageText> MakePageText(const GlyphInput& input) {
  return MakeCom<PageText>(GroupText(input));
}

IndexPath BlockItemPath(ITextBlock& block) {
  return static_cast<TextBlock&>(block).FirstItemPath();
}

std::vector<IndexPath> CharItemPaths(IPageText& text, uint32_t first, uint32_t last) {
  if (last < first) return {};
  const TextModel& model = ModelOf(text);
  std::vector<uint32_t> items;
  // Widened before the addition, for a range from 0 to the largest uint32_t would otherwise count
  // as 0 characters.
  for (const Character& character : CharactersOf(model, first, size_t{last} - first + 1)) {
    items.insert(items.end(), {character.item, character.otherItem});
  }
  // Neighbours often share items, and unique drops only adjacent repeats, so sorting comes first:
  // pairs 3, 5 and 3, 4 become 3, 4, 5.
  std::ranges::sort(items);
  items.erase(std::unique(items.begin(), items.end()), items.end());

  std::vector<IndexPath> paths;
  for (const uint32_t item : items) {
    // An item number beyond the paths stands for no item and is skipped.
    if (item < model.itemPaths.size()) paths.push_back(model.itemPaths[item]);
  }
  return paths;
}

// The reference points into the model, so it is valid only while the page text or one of its
// blocks is held.
const std::vector<IndexPath>& DecorationItemPaths(IPageText& text) {
  return ModelOf(text).decorationPaths;
}

}  // namespace foliant::standalone
