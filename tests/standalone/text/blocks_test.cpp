/*
 * Checks how GroupText gathers lines into paragraphs and blocks. Each test places text at chosen
 * coordinates on a SyntheticPage, groups its input, and compares line counts, alignments, boxes or
 * the outline string, in which brackets enclose a block. Coordinates are in points with y growing
 * upward, so later lines have smaller values of y. Many expectations rest on exact widths: a glyph
 * is half an em wide and a space a quarter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "synthetic_page.h"

namespace foliant::standalone {
namespace {

// Each is 117.5 points wide.
constexpr std::u32string_view kFullA = U"aaaa aaaaaa aaaaaa aaaaaa";
// At size 10 its 22 letters take 110 points and the three spaces 7.5. A line from x = 50 thus ends
// at 167.5, and so does one of kFullA, which makes the two share both edges.
constexpr std::u32string_view kFullB = U"bbbbbb bbbb bbbbbb bbbbbb";

using Counts = std::vector<uint32_t>;

// Runs through the blocks in their order, so the counts show the order of reading but not where
// one block ends and the next begins.
Counts LinesPerParagraph(const TextModel& model) {
  Counts counts;
  for (const TextModel::Block& block : model.blocks) {
    for (const HostParagraphInfo& paragraph : block.paragraphs)
      counts.push_back(paragraph.lineCount);
  }
  return counts;
}

/// By the plug-in's measure, which would take one of the two out of the flow.
bool AnyBlocksOverlap(const TextModel& model) {
  // Looks at each pair once. The later box is tested against the earlier one grown by the margin,
  // so boxes that nearly touch count as overlapping.
  for (size_t i = 0; i < model.blocks.size(); ++i) {
    for (size_t k = 0; k < i; ++k) {
      if (model.blocks[i].box.Overlaps(model.blocks[k].box.Inflated(1, 2))) return true;
    }
  }
  return false;
}

TEST(TextBlocks, ColumnsOfProseAreReadOneAfterTheOther) {
  SyntheticPage page;
  page.Write(100, 724, U"A title over both columns");
  // The right column starts a line higher than the left one and stands 12.5 points from it. It
  // must still be read after the left, which gives 1 line of title, then 3, then 4, and the number
  // at the foot last.
  page.Write(180, 700, kFullB);
  for (const double y : {688, 676, 664}) {
    page.Write(50, y, kFullA);
    page.Write(180, y, kFullB);
  }
  page.Write(172, 600, U"1");
  const TextModel model = GroupText(page.input);
  EXPECT_EQ(LinesPerParagraph(model), (Counts{1, 3, 4, 1}));
  EXPECT_EQ(model.blocks.size(), 4U);
  EXPECT_FALSE(AnyBlocksOverlap(model));
}

TEST(TextBlocks, ATableHasABlockForEachColumnClearOfTheTextAroundIt) {
  SyntheticPage page;
  page.Write(50, 711, kFullA);
  // Rows stand at 700, 689 and 678, the same 11 points apart as the text lines at 711 and 667, so
  // the spacing does not tell the table from the text. The empty cell under "Kg" simply drops out
  // of its column.
  page.WriteLines(50, 700, {U"Fruit", U"Figs", U"Plums"}, 11);
  page.WriteLines(100, 700, {U"Kg", U"", U"12"}, 11);
  page.WriteLines(140, 700, {U"Sum", U"3", U"40"}, 11);
  page.Write(50, 667, kFullB);
  EXPECT_EQ(Outline(page),
            "[aaaa aaaaaa aaaaaa aaaaaa][Fruit|Figs|Plums][Kg|12][Sum|3|40]"
            "[bbbbbb bbbb bbbbbb bbbbbb]");
  EXPECT_FALSE(AnyBlocksOverlap(GroupText(page.input)));
}

TEST(TextBlocks, WhatOnlyLooksLikeColumnsGetsTabs) {
  // Wide gaps in a single line become tabs inside one block, and so do two rows of two cells.
  SyntheticPage head;
  head.Write(50, 700, U"Left");
  head.Write(250, 700, U"Middle");
  head.Write(500, 700, U"3");
  EXPECT_EQ(Outline(head), "[Left\tMiddle\t3]");

  SyntheticPage form;
  form.WriteLines(50, 700, {U"Name", U"Town"});
  form.WriteLines(150, 700, {U"Ada", U"Bath"});
  EXPECT_EQ(Outline(form), "[Name\tAda|Town\tBath]");

  SyntheticPage loose;
  // "some" is 20 points wide, so the gaps are 8 points: wider than a space, yet read as one.
  for (const double x : {50, 78, 106}) loose.WriteLines(x, 700, {U"some", U"wide"});
  EXPECT_EQ(Outline(loose), "[some some some|wide wide wide]");
}

TEST(TextBlocks, ARulingPartsCellsHoweverCloseTheyAre) {
  SyntheticPage page;
  page.WriteLines(50, 700, {U"12", U"56"});
  // The first cells end at 60, so the gap is 3 points, little more than a space of 2.5. The ruling
  // at 61.5 lies in the middle of it.
  page.WriteLines(63, 700, {U"34", U"78"});
  page.Rule({61.5, 684}, {61.5, 697});
  EXPECT_EQ(Outline(page), "[12 34|56 78]") << "a stroke too short for a table";
  // Meets the first stroke at 697, and together they run from 684 to 710, past both rows.
  page.Rule({61.5, 697}, {61.5, 710});
  EXPECT_EQ(Outline(page), "[12|56][34|78]");
}

TEST(TextBlocks, AParagraphEndsWhereItsLinesStopRunningOn) {
  struct Line {
    double x;
    double y;
    std::u32string_view text;
    double size = 10;
  };
  // Lines are normally 12 points apart. In "gap" the distances are 18, 12 and 18, so the paragraph
  // breaks at the wide ones. In "double spacing" both are 23, and an even pitch breaks nothing. In
  // "list" the bullet joins the line beside it, and the next bullet begins a new paragraph.
  const struct {
    const char* name;
    std::vector<Line> lines;
    Counts expected;
  } cases[] = {
      {"short line", {{0, 90, kFullA}, {0, 78, U"end"}, {0, 66, kFullA}, {0, 54, kFullB}}, {2, 2}},
      {"indent", {{0, 90, kFullA}, {0, 78, kFullB}, {9, 66, kFullA}, {0, 54, kFullB}}, {2, 2}},
      {"gap", {{0, 90, kFullA}, {0, 72, kFullB}, {0, 60, kFullA}, {0, 42, kFullB}}, {1, 2, 1}},
      {"size", {{0, 90, kFullA, 12}, {0, 78, kFullB}, {0, 66, kFullA}}, {1, 2}},
      {"double spacing", {{0, 90, kFullA}, {0, 67, kFullB}, {0, 44, kFullA}}, {3}},
      {"list",
       {{0, 90, U"•"}, {25, 90, kFullA}, {25, 78, kFullB}, {0, 66, U"•"}, {25, 66, kFullA}},
       {2, 1}},
  };
  for (const auto& test : cases) {
    SyntheticPage page;
    for (const Line& line : test.lines) page.Write(line.x, line.y, line.text, {.size = line.size});
    EXPECT_EQ(LinesPerParagraph(GroupText(page.input)), test.expected) << test.name;
  }
}

TEST(TextBlocks, TheAlignmentFollowsTheEdgesThatLinesShare) {
  // Two letters fewer make it 107.5 points wide, 10 less than a full line.
  constexpr std::u32string_view kShorter = kFullB.substr(2);
  SyntheticPage page;
  // 15 points wide, it has its middle at 108.75, as the full lines from 50 to 167.5 do.
  page.Write(101.25, 720, U"mid");
  page.WriteLines(50, 700, {kFullA, kFullB, U"end"});
  page.WriteLines(50, 660, {kFullA, kShorter, U"end"});
  page.Write(50, 620, kFullA);
  // Starts 10 points in and so ends at 60 + 107.5 = 167.5, like the line above; "end" below does
  // the same from 152.5.
  page.Write(60, 608, kShorter);
  page.Write(152.5, 596, U"end");
  const TextModel model = GroupText(page.input);
  std::vector<Alignment> found;
  for (const auto& paragraph : model.blocks.at(0).paragraphs) found.push_back(paragraph.align);
  EXPECT_EQ(found, (std::vector{Alignment::Centre, Alignment::Justified, Alignment::Left,
                                Alignment::Right}));
}

TEST(TextBlocks, ALineAloneIsFlushWithTheSideWhereItBegins) {
  // A single line has no second edge to compare, so the direction of its text decides. In the
  // mixed cases the script with more letters wins: five Hebrew against three Latin, and eight
  // Latin against two Hebrew.
  const struct {
    const char* name;
    std::u32string_view text;
    Alignment expected;
  } cases[] = {{"latin", U"abcd efgh ijkl", Alignment::Left},
               {"hebrew", U"\u05D0\u05D1\u05D2 \u05D3\u05D4 \u05D5\u05D6\u05D7", Alignment::Right},
               {"mostly hebrew", U"\u05D0\u05D1\u05D2 \u05D3\u05D4 abc", Alignment::Right},
               {"mostly latin", U"abcd efgh \u05D0\u05D1", Alignment::Left}};
  for (const auto& test : cases) {
    SyntheticPage page;
    page.Write(200, 700, test.text);
    const TextModel model = GroupText(page.input);
    ASSERT_EQ(model.blocks.size(), 1U) << test.name;
    EXPECT_EQ(model.blocks[0].paragraphs.at(0).align, test.expected) << test.name;
  }
}

/// Short lines of different widths that end together, as the numbers of a column do, lie nearly
/// on one axis too; set centred, the narrower ones would move away from the edge they share. The
/// widest line begins at the block's edge, where flush left sets it just as well.
TEST(TextBlocks, NumbersThatEndTogetherStayFlushRight) {
  const struct {
    const char* name;
    std::vector<std::u32string_view> lines;
    std::vector<Alignment> expected;
  } cases[] = {
      {"a wider value below",
       {U"707", U"168", U"4 559"},
       {Alignment::Right, Alignment::Right, Alignment::Left}},
      {"a narrower value below",
       {U"98 452", U"3,298", U"209"},
       {Alignment::Left, Alignment::Right, Alignment::Right}},
  };
  for (const auto& test : cases) {
    SyntheticPage page;
    double y = 700;
    for (const std::u32string_view line : test.lines) {
      // Half an em for a glyph, a quarter for a space.
      const double width = 5.0 * static_cast<double>(line.size()) -
                           2.5 * static_cast<double>(std::ranges::count(line, U' '));
      // Subtracting the width puts the right edge at x = 100. "4 559" is 22.5 points wide and
      // starts at 77.5, while "707" is 15 wide and starts at 85.
      page.Write(100 - width, y, line);
      y -= 12;
    }
    const TextModel model = GroupText(page.input);
    ASSERT_EQ(model.blocks.size(), 1U) << test.name;
    std::vector<Alignment> found;
    for (const HostParagraphInfo& paragraph : model.blocks[0].paragraphs) {
      // One entry for each line, so the expectation holds however the lines are split into
      // paragraphs.
      found.insert(found.end(), paragraph.lineCount, paragraph.align);
    }
    EXPECT_EQ(found, test.expected) << test.name;
  }
}

TEST(TextBlocks, ParagraphsSetByTheirBoxesDoNotDrift) {
  SyntheticPage page;
  // The distances are not whole points, so a rounding error in each paragraph would grow over the
  // twelve rounds until the sums at the end fail.
  for (int i = 0; i < 12; ++i) {
    page.WriteLines(50, 750 - i * 55.4, {kFullA, kFullB, U"end"}, 12.3);
    page.Write(50, 711.1 - i * 55.4, U"single");
  }
  const TextModel model = GroupText(page.input);
  ASSERT_EQ(model.blocks.size(), 1U);

  // As the plug-in sets them: whole points between paragraphs, and lines of exact height.
  double y = model.blocks[0].box.bottom;
  // Follows the edges of the measured boxes, whereas `y` follows what has been set. Kept apart,
  // they let a lost fraction of a point add up and show.
  double lastEdge = y;
  for (const HostParagraphInfo& paragraph : model.blocks[0].paragraphs) {
    const HostLineInfo& line = model.lines[paragraph.firstLine];
    const double pitch = paragraph.lineCount > 1 ? 12.3 : line.lineBox.Height();
    // `bottom` is the upper edge here, as y grows upward. Boxes that overlap would give a negative
    // distance, which counts as none.
    y -= std::floor(std::max(0.0, lastEdge - paragraph.box.bottom));
    // The baseline is taken to lie at 0.8 of the pitch below the top of the line.
    EXPECT_NEAR(y - 0.8 * pitch, line.matrix.f, 1);
    y -= pitch * paragraph.lineCount;
    lastEdge = paragraph.box.top;
  }
  EXPECT_NEAR(y, model.blocks[0].box.top, 0.5);
}

TEST(TextBlocks, ADropCapitalLeavesItsParagraphWhole) {
  SyntheticPage page;
  // The letter is 21 points wide and ends at 71, just left of the lines at 73, and it stands on
  // the baseline of the third. It comes out as a paragraph of its own after the three lines.
  page.Write(50, 676, U"T", {.size = 42});
  page.WriteLines(73, 700, {kFullA, kFullB, kFullA});
  EXPECT_EQ(LinesPerParagraph(GroupText(page.input)), (Counts{3, 1}));
}

TEST(TextBlocks, ScatteredLabelsAreAllThereAndInsideTheirBlocks) {
  constexpr int kLabels = 2000;
  // A fixed seed, so that a failure comes back on the next run.
  std::mt19937 random(1);
  const auto upTo = [&](uint32_t limit) { return static_cast<double>(random() % limit); };
  SyntheticPage page;
  for (char32_t i = 0; i < kLabels; ++i) {
    // Two ideographs that no other label uses.
    const std::u32string label = {0x4E00 + 2 * i, 0x4E01 + 2 * i};
    page.Write(upTo(600), upTo(8000) / 10, label, {.size = 4 + upTo(12)});
  }
  const TextModel model = GroupText(page.input);
  // Two characters for each label, so 4000 in all: neither a lost nor a doubled one goes unseen.
  EXPECT_EQ(std::ranges::count_if(model.characters, [](const auto& c) { return c.code != u' '; }),
            2 * kLabels);
  for (const TextModel::Block& block : model.blocks) {
    for (const HostParagraphInfo& paragraph : block.paragraphs) {
      for (const auto& line :
           std::span(model.lines).subspan(paragraph.firstLine, paragraph.lineCount)) {
        // The line's box is in the line's own coordinates and must be mapped to the page before it
        // is held against the block.
        const RectF box = line.matrix.MapBounds(line.lineBox);
        ASSERT_GT(box.Intersection(block.box).Area(), 0.5 * box.Area());
      }
    }
  }
}

}  // namespace
}  // namespace foliant::standalone
