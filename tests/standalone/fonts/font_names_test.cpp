/*
 * Checks, row by row, how the name of a PDF's font is reduced to a family name and how a subset
 * tag is taken off its front.
 */
#include "standalone/fonts/font_names.h"

#include <gtest/gtest.h>

namespace foliant::standalone {
namespace {

TEST(FontNames, APostScriptNameGivesTheFamilyThatOfficeKnows) {
  // Styles and foundry endings are dropped, joined words are split, and some families are replaced
  // by others. CMR10 and CMT show that a run of capitals is not split and that a final MT is not
  // always an ending. "-Bold" stays whole, as nothing would be left of it.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"TimesNewRomanPSMT", "Times New Roman"},
      {"TimesNewRomanPS-BoldItalicMT", "Times New Roman"},
      {"Arial-BoldMT", "Arial"},
      {"ArialMT", "Arial"},
      {"Calibri,Bold", "Calibri"},
      {"CourierNewPSMT", "Courier New"},
      {"SegoeUI-Semibold", "Segoe UI"},
      {"MSMincho", "MS Mincho"},
      {"ArialUnicodeMS", "Arial Unicode MS"},
      {"Times New Roman,Italic", "Times New Roman"},
      {"Verdana Bold", "Verdana"},
      {"CMR10", "CMR10"},
      {"CMT", "CMT"},
      {"Helvetica-BoldOblique", "Arial"},
      {"Times-Roman", "Times New Roman"},
      {"Courier", "Courier New"},
      {"Helvetica-Narrow-Bold", "Arial Narrow"},
      {"NewCenturySchlbk-Roman", "Century Schoolbook"},
      {"BookAntiqua,Bold", "Palatino Linotype"},
      {"ABCDEF+Georgia-Italic", "Georgia"},
      {"ABCDEF+Name+20", "Name"},
      {"ABCDEF+NameOne.B+03", "Name One.B"},
      {"-Bold", "-Bold"},
  };
  for (const auto& [base, family] : cases) EXPECT_EQ(FamilyFromBaseName(base), family) << base;
}

TEST(FontNames, ASubsetTagGoesAlsoWhereAProducerWroteItApart) {
  // A tag is six capitals and a plus, even with spaces among them. Five or seven letters, or a
  // space in front, leave the name untouched, and so does a number after the plus.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"ABCDEF+Name", "Name"},
      {"ABCDE F+ Name One", "Name One"},
      {"ABCDEF+", ""},
      {"ABCDE+Name", "ABCDE+Name"},
      {"Name+20", "Name+20"},
      {" ABCDEF+Name", " ABCDEF+Name"},
      {"ABCDEFG+Name", "ABCDEFG+Name"},
  };
  for (const auto& [name, rest] : cases) EXPECT_EQ(WithoutSubsetTag(name), rest) << name;
}

}  // namespace
}  // namespace foliant::standalone
