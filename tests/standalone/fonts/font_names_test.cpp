#include "standalone/fonts/font_names.h"

#include <gtest/gtest.h>

namespace foliant::standalone {
namespace {

TEST(FontNames, APostScriptNameGivesTheFamilyThatOfficeKnows) {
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
      {"ABCDEF+Georgia-Italic", "Georgia"},
      {"-Bold", "-Bold"},
  };
  for (const auto& [base, family] : cases) EXPECT_EQ(FamilyFromBaseName(base), family) << base;
}

}  // namespace
}  // namespace foliant::standalone
