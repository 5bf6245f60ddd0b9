/*
 * Checks the widths and heights used for Arial, Times New Roman and Courier New against written
 * values and against the engine's built-in faces. It also checks that measuring them never starts
 * a search of the system's fonts. That search leaves a mark on the whole process, so its test runs
 * in a child process.
 */
#include "standalone/fonts/output_metrics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "standalone/pdf/engine.h"

namespace foliant::standalone {
namespace {

// One unit of a face drawn on a grid of 2048 to the font size; advances are expected as multiples
// of it.
constexpr float kOfficeUnit = 1.0F / 2048;

TEST(OutputMetrics, TheFamiliesOfMetricTwinsHaveTheOfficeFacesWidthsAndHeights) {
  struct Case {
    std::string_view family;
    bool bold;
    bool italic;
    std::u32string_view text;
    /// In the office face's units.
    int advance;
    // These are in thousandths of the font size, unlike the advance above.
    FontMetrics metrics;
  };
  const Case cases[] = {
      {"Arial", false, false, U"a", 1139, {.ascent = 905, .descent = -212, .lineGap = 33}},
      {"Arial",
       true,
       true,
       U"W\u20AC",
       1933 + 1139,
       {.ascent = 905, .descent = -212, .lineGap = 33}},
      {"Times New Roman", false, false, U"i", 569, {.ascent = 891, .descent = -216, .lineGap = 42}},
      {"Times New Roman",
       true,
       false,
       U"\u201Cm\u201D",
       1024 + 1706 + 1024,
       {.ascent = 891, .descent = -216, .lineGap = 42}},
      {"Courier New",
       false,
       true,
       U"\u00E9t\u00E9",
       3 * 1229,
       {.ascent = 833, .descent = -300, .lineGap = 0}},
      // The office faces draw a middle dot wider than the standard fonts do.
      {"Arial", false, false, U"\u00B7", 682, {.ascent = 905, .descent = -212, .lineGap = 33}},
  };
  for (const Case& test : cases) {
    const std::string what =
        std::string(test.family) + (test.bold ? " bold" : "") + (test.italic ? " italic" : "");
    // Widths come back as fractions of the font size: "W" and the euro sign make 1933 + 1139 =
    // 3072 units, which is 1.5. The tolerance is far below one unit, about 0.0005.
    EXPECT_NEAR(FamilyAdvance(test.family, test.bold, test.italic, test.text),
                test.advance * kOfficeUnit, 1e-5)
        << what;
    const FontMetrics metrics = FamilyMetrics(test.family, test.bold, test.italic);
    EXPECT_EQ(metrics.ascent, test.metrics.ascent) << what;
    EXPECT_EQ(metrics.descent, test.metrics.descent) << what;
    EXPECT_EQ(metrics.lineGap, test.metrics.lineGap) << what;
  }
}

TEST(OutputMetrics, TheFamiliesOfMetricTwinsAreAsWideAsTheEnginesFacesOfThemSay) {
  struct Twin {
    std::string_view family;
    bool bold;
    bool italic;
    const char* face;
  };
  constexpr Twin kTwins[] = {
      {"Arial", false, false, "Helvetica"},
      {"Arial", true, true, "Helvetica-BoldOblique"},
      {"Times New Roman", false, true, "Times-Italic"},
      {"Times New Roman", true, false, "Times-Bold"},
      {"Courier New", false, false, "Courier"},
      {"Courier New", true, true, "Courier-BoldOblique"},
  };
  for (const Twin& twin : kTwins) {
    const FontRef font(Call(fz_new_base14_font, twin.face));
    // Covers the printable ASCII characters, from space to tilde.
    for (char32_t code = U' '; code <= U'~'; ++code) {
      const int glyph = Call(fz_encode_character, font.Get(), static_cast<int>(code));
      const float engine = Call(fz_advance_glyph, font.Get(), glyph, 0);
      // The engine's widths are rounded to the office grid before comparing. A width of 0.556, for
      // example, is 1138.7 units, which rounds to 1139 and gives about 0.55615.
      EXPECT_FLOAT_EQ(FamilyAdvance(twin.family, twin.bold, twin.italic, std::u32string(1, code)),
                      std::round(engine / kOfficeUnit) * kOfficeUnit)
          << twin.face << " " << static_cast<char>(code);
    }
  }
}

TEST(OutputMetricsDeathTest, AFamilyOfMetricTwinsIsMeasuredWithoutASearchForAFace) {
  // A process of its own, in which no earlier test has searched.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Runs in the child process and reports through its exit code, since the parent cannot see the
  // child's variables.
  const auto run = [] {
    for (const std::string_view family : {"Arial", "Times New Roman", "Courier New"}) {
      for (const bool bold : {false, true}) {
        // The results are ignored, as only a search set off by the calls would matter. Pairing
        // bold with its opposite tries the italic and the bold face of each family.
        FamilyMetrics(family, bold, !bold);
        FamilyAdvance(family, bold, !bold, U"Caf\u00E9 \u2013 \u201Cok\u201D");
      }
    }
    const std::u16string word = u"Word";
    MeasureText(u"Arial", false, false, word);
    // Must be read before the Cyrillic letter below is measured, because that measurement is
    // expected to start the search. The second half shows that the flag does change, so the first
    // half proves something.
    bool sound = !HasSearchedForFaces();
    // A letter that the twins do not share is looked for in the faces that the system has.
    sound = sound && FamilyAdvance("Arial", false, false, U"\u0416") > 0 && HasSearchedForFaces();
    // Ends the child at once, without destructors or exit handlers, so the code depends on `sound`
    // alone.
    std::_Exit(sound ? 0 : 1);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace foliant::standalone
