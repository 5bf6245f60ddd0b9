#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "standalone/pdf/recording.h"

namespace foliant::standalone {

/// What the engine does not keep of a font's dictionary.
struct ShownFontCodes {
  /// The text of the codes whose glyphs the engine reads as less or other than they spell.
  std::unordered_map<int, std::u32string> spelled;
  /// The characters of the glyphs that stand in for those that the encoding names.
  std::unordered_map<int, char32_t> standIns;
  /// The font's codes are single bytes.
  bool simple = true;
};

/// The codes of the fonts of one file, read once for all its pages. Its fonts outlive it, as the
/// file's catalog keeps them.
class ShownCodes {
 public:
  /// `dictionary`, the font's, may be null.
  const ShownFontCodes& Of(pdf_font_desc& font, pdf_obj* dictionary);

 private:
  std::unordered_map<const pdf_font_desc*, ShownFontCodes> codes_;
};

/// Turns the engine's text into glyphs, adding what only the operators tell: which of the PDF's
/// fonts it is in, how wide the PDF says that each glyph is, and the ActualText that covers it.
class GlyphReader {
 public:
  explicit GlyphReader(ShownCodes& codes) : codes_(codes) {}

  /// Notes a string that the engine is about to show. `dictionary`, the font's, may be null.
  void Expect(ResourceId id, pdf_font_desc& font, pdf_obj* dictionary, std::string_view bytes);
  /// Appends the glyphs of the strings that were expected.
  void Read(const fz_text& text, const fz_matrix& ctm, std::vector<RecordedGlyph>& glyphs);
  /// Forgets the strings that were never shown.
  void DropExpected();

  /// `properties` may be null.
  void BeginMarkedContent(pdf_obj* properties);
  void EndMarkedContent();

 private:
  struct Expected {
    ResourceId font;
    float advance;
    /// What the glyph's name spells, where the engine reads less of it.
    const std::u32string* spelled = nullptr;
    const pdf_font_desc* source = nullptr;
    /// That of a simple font.
    std::optional<uint32_t> code;
    /// What the glyph drawn stands for, where it is not what the encoding names; else 0.
    char32_t standIn = 0;
    /// Of a font that writes from top to bottom, in ems: see InputGlyph.
    float verticalTop = 0;
    float verticalAdvance = 0;
  };

  void FitType3Glyph(fz_font& font, InputGlyph& glyph);

  std::vector<Expected> expected_;
  size_t nextExpected_ = 0;
  ShownCodes& codes_;
  std::unordered_map<const fz_font*, float> type3Ems_;

  size_t markDepth_ = 0;
  /// The depth of the outermost open section with an ActualText, or 0.
  size_t actualTextDepth_ = 0;
  /// Until a glyph has taken it.
  std::u32string actualText_;
  bool actualTextTaken_ = false;
  /// Whether the open ActualText holds nothing but spaces.
  bool actualTextIsBlank_ = false;
};

}  // namespace foliant::standalone
