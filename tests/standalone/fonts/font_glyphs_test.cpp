#include "standalone/fonts/font_glyphs.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace foliant::standalone {
namespace {

/// A font of the PDF whose program is `program`, as a page's font holds it.
FontDescRef FontOfProgram(const std::string& program) {
  const FontRef font(Call(fz_new_font_from_memory, "Shapes",
                          reinterpret_cast<const unsigned char*>(program.data()),
                          static_cast<int>(program.size()), 0, 0));
  FontDescRef described(Call(pdf_new_font_desc));
  described->font = fz_keep_font(Engine(), font.Get());
  return described;
}

// Whether a glyph draws anything is asked of every code of a font, and answered without building
// its whole outline: the answer must be that of the outline itself, where contours that collapse
// as they are closed or rounded are left out.
TEST(DrawsNothing, TellsWhetherTheOutlineKeepsAContour) {
  const Contour box{{50, 0}, {450, 0}, {450, 700}, {50, 700}};
  const Contour line{{0, 0}, {400, 0}};
  const Contour point{{100, 100}, {100, 100}, {100, 100}, {100, 100}};
  // Out and back by one curve: closing it drops its last point, and two stay.
  const Contour loop{{0, 0}, {200, 400, false}, {0, 0}};
  // Points on a line still make a contour of three.
  const Contour flat{{0, 0}, {100, 0}, {200, 0}};
  struct Case {
    const char* what;
    OutlineGlyph glyph;
    bool nothing;
  };
  const Case cases[] = {{"a box", {{box}, 500}, false},
                        {"no contour", {{}, 500}, true},
                        {"a line", {{line}, 500}, true},
                        {"a point", {{point}, 500}, true},
                        {"a curve out and back", {{loop}, 500}, true},
                        {"points on a line", {{flat}, 500}, false},
                        {"a box after what collapses", {{line, point, loop, box}, 500}, false},
                        {"a box and more", {{box, line, box}, 500}, false}};
  std::map<char32_t, OutlineGlyph> glyphs;
  for (size_t i = 0; i < std::size(cases); ++i)
    glyphs.emplace(U'a' + static_cast<char32_t>(i), cases[i].glyph);
  const FontDescRef font =
      FontOfProgram(WriteTrueType({.family = "Shapes", .ascent = 800, .descent = -200}, glyphs));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const int glyph = Call(fz_encode_character, font->font, static_cast<int>(U'a' + i));
    ASSERT_GT(glyph, 0) << cases[i].what;
    const GlyphSource source{font.Get(), glyph, 500, true};
    EXPECT_EQ(OutlineOf(source).contours.empty(), cases[i].nothing) << cases[i].what;
    EXPECT_EQ(DrawsNothing(source), cases[i].nothing) << cases[i].what;
  }
}

}  // namespace
}  // namespace foliant::standalone
