#include "standalone/fonts/face_choice.h"

#include <gtest/gtest.h>

#include <set>

namespace foliant::standalone {
namespace {

TEST(FaceChoice, CharactersGetTheFacesThatAMatchForEachOfThemGives) {
  const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> configuration(
      FcInitLoadConfigAndFonts(), FcConfigDestroy);
  ASSERT_TRUE(configuration);
  struct Family {
    std::string_view name;
    bool bold;
    bool italic;
  };
  constexpr Family kFamilies[] = {
      {"Unnamed", false, false}, {"Arial", true, false}, {"DejaVu Serif", false, true}};
  // Scripts in turn, so that a choice for one is asked again after others, and characters that
  // no face may have: regional indicators, and a code point that stands for none.
  constexpr char32_t kCharacters[] = {U'\u00E9', U'\u0416', U'\u4E2D',     U'\u05D0', U'\u0436',
                                      U'\u0628', U'\uD55C', U'\u03A9',     U'\u6587', U'\U0001F1E6',
                                      U'\u2211', U'\u0378', U'\U0001F1E9', U'\u062A', U'\u03B1'};
  std::set<FaceFile> chosen;
  for (const Family& family : kFamilies) {
    const Pattern request = Request(family.name, family.bold, family.italic);
    CharacterChoices choices;
    for (const char32_t character : kCharacters) {
      const FaceFile face = choices.For(configuration.get(), *request, character);
      EXPECT_EQ(face, Choose(configuration.get(), *request, character))
          << family.name << " U+" << std::hex << static_cast<uint32_t>(character);
      chosen.insert(face);
    }
  }
  // Otherwise the system has too few faces for the choices to tell one character from another.
  if (chosen.size() < 3) GTEST_SKIP() << "the system has too few faces";
}

TEST(FaceChoice, NoConfigurationChoosesNoFace) {
  const Pattern request = Request("Arial", false, false);
  CharacterChoices choices;
  EXPECT_EQ(choices.For(nullptr, *request, U'\u0416'), FaceFile());
}

}  // namespace
}  // namespace foliant::standalone
