#include "standalone/pdf/glyph_reader.h"

#include <algorithm>
#include <span>

#include "platform/unicode.h"
#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/glyph_names.h"
#include "standalone/text/characters.h"

namespace foliant::standalone {
namespace {

constexpr float kUnitsPerEm = 1000;
constexpr char32_t kNoBreakSpace = 0xA0;
constexpr size_t kType3GlyphCount = 256;
/// The mean width of the glyphs of a text font, and the range that is believed, in ems.
constexpr float kUsualMeanWidth = 0.52F;
constexpr float kLeastMeanWidth = 0.15F;
constexpr float kGreatestMeanWidth = 1.6F;

std::u32string DecodeUtf8(const char* text) {
  std::u32string characters;
  while (*text) {
    int character = 0;
    text += fz_chartorune(&character, text);
    characters += static_cast<char32_t>(character);
  }
  return characters;
}

bool IsBlank(char32_t character) { return character == U' ' || character == kNoBreakSpace; }

/// Adds a further character of a glyph's text. The engine hands on the units of a text of several
/// characters that /ToUnicode writes in UTF-16 as they are.
void Continue(std::u32string& text, char32_t read) {
  AppendUnit(text, read > 0 ? read : platform::kReplacementCharacter);
}

/// A Type 3 font chooses its own unit, often the pixel. Its em is guessed from its widths.
float GuessEm(const fz_font& font) {
  float sum = 0;
  float count = 0;
  for (const float width : std::span(font.t3widths, kType3GlyphCount)) {
    sum += std::abs(width);
    count += width != 0 ? 1 : 0;
  }
  const float mean = count > 0 ? sum / count : kUsualMeanWidth;
  return mean < kLeastMeanWidth || mean > kGreatestMeanWidth ? mean / kUsualMeanWidth : 1;
}

}  // namespace

void GlyphReader::Expect(ResourceId id, pdf_font_desc& font, pdf_obj* dictionary,
                         std::string_view bytes) {
  const ShownFontCodes& codes = codes_.Of(font, dictionary);
  auto* next = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
  unsigned char* const end = next + bytes.size();
  while (next < end) {
    unsigned int code = 0;
    next += pdf_decode_cmap(font.encoding, next, end, &code);
    const int cid = pdf_lookup_cmap(font.encoding, code);
    if (cid < 0) continue;
    const auto width = static_cast<float>(pdf_lookup_hmtx(Engine(), &font, cid).w);
    const auto spelled = codes.spelled.find(cid);
    const auto standIn = codes.standIns.find(cid);
    // The vertical metrics put the glyph's room, whose top middle the pen is at, under the pen.
    const pdf_vmtx vertical = font.wmode != 0 ? pdf_lookup_vmtx(Engine(), &font, cid) : pdf_vmtx{};
    expected_.push_back({id, width / kUnitsPerEm,
                         spelled == codes.spelled.end() ? nullptr : &spelled->second, &font,
                         codes.simple ? std::optional(code) : std::nullopt,
                         standIn == codes.standIns.end() ? 0 : standIn->second,
                         static_cast<float>(vertical.y) / kUnitsPerEm,
                         -static_cast<float>(vertical.w) / kUnitsPerEm});
  }
}

const ShownFontCodes& ShownCodes::Of(pdf_font_desc& font, pdf_obj* dictionary) {
  const auto [known, isNew] = codes_.try_emplace(&font);
  if (isNew) {
    known->second.spelled = LigatureCodes(dictionary);
    known->second.spelled.merge(TexFontCodes(font, dictionary));
    known->second.standIns = StandInCodes(font, dictionary);
    known->second.simple = !Call(pdf_name_eq, Lookup(dictionary, "Subtype"), PDF_NAME(Type0));
  }
  return known->second;
}

void GlyphReader::Read(const fz_text& text, const fz_matrix& ctm,
                       std::vector<RecordedGlyph>& glyphs) {
  glyphs.reserve(expected_.size());
  for (const fz_text_span* span = text.head; span; span = span->next) {
    for (const fz_text_item& shown : std::span(span->items, span->len)) {
      const auto read = static_cast<char32_t>(std::max(shown.ucs, 0));
      const bool continuesLigature = shown.gid < 0;
      if (continuesLigature) {
        if (!glyphs.empty() && actualTextDepth_ == 0) Continue(glyphs.back().input.text, read);
        continue;
      }
      if (nextExpected_ == expected_.size()) return;
      const Expected expected = expected_[nextExpected_++];
      // The text is what the glyph drawn shows; a symbol font's keeps the code that it is drawn by.
      const char32_t symbol =
          expected.source ? SymbolCharacter(*expected.source, read, expected.code) : 0;
      const char32_t drawn = expected.standIn != 0 ? expected.standIn : symbol;
      const char32_t character = drawn != 0 ? drawn
                                 : read > 0 ? read
                                            : platform::kReplacementCharacter;

      const fz_matrix& trm = span->trm;
      const fz_matrix placed{trm.a, trm.b, trm.c, trm.d, shown.x, shown.y};
      std::u32string spelled = expected.spelled ? *expected.spelled : std::u32string{character};
      // The first glyph that draws something takes the ActualText, and those after it show none of
      // their own. Blanks before it stay blanks: were the text theirs, it would show where the
      // page shows nothing, as where a producer writes a symbol's code over a space.
      if (actualTextDepth_ > 0 && !(std::ranges::all_of(spelled, IsBlank) && !actualTextTaken_)) {
        spelled = std::exchange(actualText_, {});
        actualTextTaken_ = true;
      }
      InputGlyph glyph{.text = std::move(spelled),
                       .matrix = ToMatrix(placed).Concat(ToMatrix(ctm)),
                       .advance = expected.advance,
                       .font = expected.font,
                       .vertical = span->wmode != 0};
      if (glyph.vertical && expected.verticalAdvance > 0) {
        glyph.verticalTop = expected.verticalTop;
        glyph.verticalAdvance = expected.verticalAdvance;
      }
      if (span->font->t3procs) FitType3Glyph(*span->font, glyph);
      // The further glyphs under an ActualText lengthen the one that took it, which a blank is not.
      const bool isText = actualTextDepth_ == 0 || !actualTextIsBlank_ || !glyph.text.empty();
      glyphs.push_back({std::move(glyph), shown.gid, fz_concat(placed, ctm), isText});
    }
  }
}

void GlyphReader::FitType3Glyph(fz_font& font, InputGlyph& glyph) {
  const auto [known, isNew] = type3Ems_.try_emplace(&font);
  if (isNew) known->second = GuessEm(font);
  const float em = known->second;
  const bool flippedTwice = font.t3matrix.d < 0 && glyph.matrix.Determinant() < 0;
  glyph.matrix = Matrix::Scaling(em, flippedTwice ? -em : em).Concat(glyph.matrix);
  glyph.advance /= em;
}

void GlyphReader::DropExpected() {
  expected_.clear();
  nextExpected_ = 0;
}

void GlyphReader::BeginMarkedContent(pdf_obj* properties) {
  ++markDepth_;
  if (actualTextDepth_ > 0 || !properties) return;
  pdf_obj* text = Lookup(properties, "ActualText");
  if (!Call(pdf_is_string, text)) return;
  std::u32string actual = DecodeUtf8(Call(pdf_to_text_string, text));
  // What the glyphs show says more than a code of a symbol font written as a control character.
  if (TellsNoCharacter(actual)) return;
  actualText_ = std::move(actual);
  actualTextIsBlank_ =
      std::ranges::all_of(CleanText(actualText_), [](char32_t c) { return c == U' '; });
  actualTextDepth_ = markDepth_;
  actualTextTaken_ = false;
}

void GlyphReader::EndMarkedContent() {
  if (markDepth_ == actualTextDepth_) actualTextDepth_ = 0;
  if (markDepth_ > 0) --markDepth_;
}

}  // namespace foliant::standalone
