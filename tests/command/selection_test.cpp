#include <gmock/gmock.h>

#include "support/host/convert.h"

namespace foliant::test {
namespace {

using testing::ElementsAre;

constexpr const char* kWords[] = {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot", "Golf"};

/// Those of kWords that stand anywhere in the package's markup.
std::vector<std::string> WordsIn(const PackageReader& package) {
  std::string markup;
  for (const std::string& name : package.Names()) {
    if (name.ends_with(".xml")) markup += package.Content(name);
  }
  std::vector<std::string> found;
  for (const char* word : kWords) {
    if (markup.find(word) != std::string::npos) found.emplace_back(word);
  }
  return found;
}

std::string Note(int y, const std::string& text) {
  return "<< /Subtype /Text /Rect [400 " + std::to_string(y) + " 420 " + std::to_string(y + 20) +
         "] /Contents (" + text + ") >> ";
}

/// Three lines and two notes on the second page; the third is shown turned, which sets its text
/// upright.
TinyPdf ThreePages() {
  TinyPdf pdf(Text(72, 700, "Alpha"));
  pdf.AddPage(
      {.content = Text(72, 700, "Bravo") + Text(72, 500, "Charlie") + Text(72, 300, "Delta"),
       .annotations = Note(100, "Foxtrot") + Note(50, "Golf")});
  return pdf.AddPage(
      {.content = "0 1 -1 0 612 0 cm " + Text(700, 500, "Echo") + Text(72, 100, "Alpha"),
       .rotation = 90});
}

class Selections : public testing::TestWithParam<Format> {
 protected:
  static std::vector<std::string> Exported(const standalone::Selection& selection) {
    return WordsIn(SoundPackage(ThreePages(), GetParam(), {.selection = selection}));
  }
};

TEST_P(Selections, OfPagesLeaveOutTheOthers) {
  EXPECT_THAT(Exported(SelectedPages{{2, 0}}), ElementsAre("Alpha", "Echo"));
}

TEST_P(Selections, OfAnAreaRemoveWhatLiesOutside) {
  EXPECT_THAT(Exported(SelectedArea{1, {50, 450, 300, 550}}), ElementsAre("Charlie"));
}

TEST_P(Selections, OfAnAreaAreMeasuredOnThePageAsShown) {
  EXPECT_THAT(Exported(SelectedArea{2, {650, 450, 750, 600}}), ElementsAre("Echo"));
}

TEST_P(Selections, OfTextKeepOnlyThoseCharacters) {
  EXPECT_THAT(Exported(SelectedText{1, {{0, 5}}}), ElementsAre("Bravo"));
}

TEST_P(Selections, OfObjectsKeepOnlyThoseItems) {
  EXPECT_THAT(Exported(SelectedObjects{1, {{2}, {0}}}), ElementsAre("Bravo", "Delta"));
}

INSTANTIATE_TEST_SUITE_P(Formats, Selections, testing::ValuesIn(kEveryFormat), NameFormat);

TEST(AnnotationSelections, KeepOnlyThoseAnnotations) {
  for (const Format format : {Format::Docx, Format::Pptx}) {
    EXPECT_THAT(WordsIn(SoundPackage(ThreePages(), format, {.selection = SelectedAnnots{1, {1}}})),
                ElementsAre("Golf"));
  }
}

}  // namespace
}  // namespace foliant::test
