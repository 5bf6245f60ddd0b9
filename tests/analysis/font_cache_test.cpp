/*
 * Checks which font FontCache gives for an unknown resource, and how StyleOfFontName reads bold
 * and italic from a name.
 */
#include "analysis/font_cache.h"

#include <gtest/gtest.h>

#include "platform/unicode.h"

namespace foliant {
namespace {

TEST(FontCache, StandsArialInForAnUnknownFontWithTheStyleAtTheEndOfItsName) {
  Job job(OutputKind::Docx);
  FontCache cache(job);
  const RunFont unknown = cache.ResolveRunFont(ResourceId{7});
  EXPECT_EQ(unknown.name, u"Arial");
  EXPECT_TRUE(unknown.fallback);
  EXPECT_FALSE(unknown.style.bold || unknown.style.italic);

  struct Case {
    std::u16string_view name;
    bool bold;
    bool italic;
  };
  // A style word counts only at the end, in either case, and with something before it.
  // "BoldItalic" is therefore just italic: once that word is taken off, "Bold" has nothing in
  // front.
  const Case cases[] = {
      {u"XyzBoldItalic", true, true}, {u"XyzItalicBold", true, true},
      {u"xyzBOLD", true, false},      {u"XItalic", false, true},
      {u"XBold", true, false},        {u"Bold", false, false},
      {u"Italic", false, false},      {u"BoldItalic", false, true},
      {u"Xyz-Oblique", false, false}, {u"XyzBoldX", false, false},
  };
  for (const Case& c : cases) {
    const FontStyle style = StyleOfFontName(c.name);
    EXPECT_EQ(style.bold, c.bold) << platform::ToUtf8(c.name);
    EXPECT_EQ(style.italic, c.italic) << platform::ToUtf8(c.name);
  }
}

}  // namespace
}  // namespace foliant
