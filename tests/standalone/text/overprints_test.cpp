/*
 * Checks that a word painted twice is grouped as one, and that its characters take the bold twin
 * of their font only when the copies lie slightly apart in the same colour.
 */
#include <gtest/gtest.h>

#include "synthetic_page.h"

namespace foliant::standalone {
namespace {

constexpr ResourceId kPlainFont = 7;
constexpr ResourceId kBoldTwin = 70;

struct Copy {
  const char* what;
  double dx;
  double dy;
  ColorRef color;
  bool bold;
};

// A word painted twice, the second copy `dx`, `dy` points from the first, on a size of 10.
TEST(Overprints, ACopyAHairAsideShowsTheTextBold) {
  constexpr ColorRef kBlack = 0;
  constexpr ColorRef kGrey = 0x808080;
  for (const Copy& copy :
       {Copy{"aside", 0.3, 0, kBlack, true}, Copy{"above", 0, 0.25, kBlack, true},
        Copy{"in place", 0, 0, kBlack, false}, Copy{"a shadow's distance", 1, -1, kBlack, false},
        Copy{"another paint", 0.3, 0, kGrey, false}}) {
    SyntheticPage page;
    page.input.emboldened = [](ResourceId font) { return font == kPlainFont ? kBoldTwin : font; };
    page.Write(50, 700, U"Heading");
    page.Write(50 + copy.dx, 700 + copy.dy, U"Heading");
    // Each Write adds one item, so the last item is the second copy here; once the body is written
    // it would no longer be.
    page.input.items.back().paint.fill.rgb = copy.color;
    page.Write(50, 680, U"body");

    const TextModel model = GroupText(page.input);
    ASSERT_EQ(Outline(page), "[Heading|body]") << copy.what;
    const auto fontAt = [&](size_t index) {
      return model.textStates[model.characters.at(index).glyph.textStateIndex].fontId;
    };
    EXPECT_EQ(fontAt(0), copy.bold ? kBoldTwin : kPlainFont) << copy.what;
    // Index 6 is the g that ends the heading; the model's last character belongs to the body,
    // which must keep the plain font.
    EXPECT_EQ(fontAt(6), fontAt(0)) << copy.what;
    EXPECT_EQ(fontAt(model.characters.size() - 1), kPlainFont) << copy.what;
  }
}

}  // namespace
}  // namespace foliant::standalone
