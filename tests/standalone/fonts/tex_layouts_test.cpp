/*
 * Checks two lookups on their own: from a font's name to a TeX layout, and from a layout and a
 * one-byte code to Unicode text. Each test walks a table of cases, and neither feeds the result of
 * one lookup into the other.
 */
#include "standalone/fonts/tex_layouts.h"

#include <gtest/gtest.h>

namespace foliant::standalone {
namespace {

TEST(TexLayouts, AreToldByTheFamilyThatTheFontsNameGives) {
  // Case does not matter, as "ECBX1200" shows, but the size's form does: "ecrm1000" is Cork while
  // "ecrm10" is None, and "cmr10" is Classic while "cmr" and "cmr10a" are None.
  const std::pair<std::string_view, TexLayout> cases[] = {
      {"ecrm1000", TexLayout::Cork},
      {"ECBX1200", TexLayout::Cork},
      {"ectt0900", TexLayout::Cork},
      {"tcrm1000", TexLayout::TextCompanion},
      {"cmr10", TexLayout::Classic},
      {"cmbx12", TexLayout::Classic},
      {"cmssbx10", TexLayout::Classic},
      {"cmtt10", TexLayout::ClassicTypewriter},
      {"cmsltt10", TexLayout::ClassicTypewriter},
      // Mathematics, and names of other forms.
      {"cmmi10", TexLayout::None},
      {"cmsy10", TexLayout::None},
      {"cmex10", TexLayout::None},
      {"ecrm10", TexLayout::None},
      {"cmr", TexLayout::None},
      {"cmr10a", TexLayout::None},
      {"F12", TexLayout::None},
      {"Times-Roman", TexLayout::None},
  };
  for (const auto& [name, layout] : cases) EXPECT_EQ(TexLayoutOf(name), layout) << name;
}

TEST(TexLayouts, GiveEachCodeOfARunItsOwnCharacter) {
  // The first and last codes of runs, codes between them, and codes that a layout leaves empty.
  struct Case {
    TexLayout layout;
    uint8_t code;
    // A string, since one code may stand for several letters, as 0x1F does for "ffl" in Cork;
    // nullopt expects no text at all.
    std::optional<std::u32string_view> text;
  };
  // Neighbouring codes pin the ends of runs: in Classic, 0x1F has text and 0x20 none, then 0x7F
  // has text and 0x80 none.
  const Case cases[] = {
      {TexLayout::Cork, 0x00, U"`"},
      {TexLayout::Cork, 0x0C, U"˛"},
      {TexLayout::Cork, 0x0D, U"‚"},
      {TexLayout::Cork, 0x16, U"—"},
      {TexLayout::Cork, 0x1F, U"ffl"},
      {TexLayout::Cork, 0x41, U"A"},
      {TexLayout::Cork, 0x80, U"Ă"},
      {TexLayout::Cork, 0x9F, U"§"},
      {TexLayout::Cork, 0xBF, U"£"},
      {TexLayout::Cork, 0xE9, U"é"},
      {TexLayout::Classic, 0x0A, U"Ω"},
      {TexLayout::Classic, 0x0B, U"ff"},
      {TexLayout::Classic, 0x1F, U"Ø"},
      {TexLayout::Classic, 0x20, std::nullopt},
      {TexLayout::Classic, 0x7F, U"¨"},
      {TexLayout::Classic, 0x80, std::nullopt},
      {TexLayout::ClassicTypewriter, 0x02, U"Θ"},
      {TexLayout::ClassicTypewriter, 0x0B, U"↑"},
      {TexLayout::ClassicTypewriter, 0x13, U"´"},
      {TexLayout::TextCompanion, 0x30, U"0"},
      {TexLayout::TextCompanion, 0x39, U"9"},
      {TexLayout::TextCompanion, 0x41, std::nullopt},
      {TexLayout::TextCompanion, 0x88, U"•"},
      {TexLayout::TextCompanion, 0x97, U"™"},
      {TexLayout::TextCompanion, 0xA1, U"⁆"},
      {TexLayout::TextCompanion, 0xA9, U"©"},
      {TexLayout::TextCompanion, 0xBF, U"€"},
      {TexLayout::None, 0x41, std::nullopt},
  };
  for (const Case& test : cases) {
    // The casts print numbers: streamed as it is, a uint8_t of 0x41 would show as "A", not 65.
    EXPECT_EQ(TexLayoutText(test.layout, test.code), test.text)
        << static_cast<int>(test.layout) << " " << static_cast<int>(test.code);
  }
}

}  // namespace
}  // namespace foliant::standalone
