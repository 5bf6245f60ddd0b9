/*
 * Checks which lines ForEachParagraphLine hands to its callback, and with what layout. The fixture
 * builds three lines with an empty one in the middle and records each call as a character index
 * with its LineLayout. The tests differ in the range of the set: with both ends negative the lines
 * count as one merged line, otherwise they come one by one.
 */
#include <gmock/gmock.h>

#include "writers/runs/paragraph_lines.h"

namespace foliant {
namespace {

class ParagraphLines : public testing::Test {
 protected:
  /// Three lines, each a character wide, the second with nothing in it.
  static TextLineSet ThreeLines() {
    TextLineSet set{.wholeLine = true, .firstLineIndent = 200, .leftIndent = 100};
    for (const uint32_t index : {0U, 1U, 2U}) {
      TextLine& line = set.lines.emplace_back();
      line.left = 10.0F * static_cast<float>(index + 1);
      // The character index equals the line's own index, so a recorded call tells which line it
      // was for.
      if (index != 1) line.chars.push_back({index, index});
    }
    return set;
  }

  // The callback reads the first character of its line, so this relies on empty lines never being
  // handed over.
  std::vector<std::pair<uint32_t, LineLayout>> Given(const TextLineSet& set) {
    std::vector<std::pair<uint32_t, LineLayout>> given;
    EXPECT_EQ(ForEachParagraphLine(page, Alignment::Left, set,
                                   [&](const TextLine& line, LineLayout layout) {
                                     given.emplace_back(line.chars.front().charIndex, layout);
                                     return S_OK;
                                   }),
              S_OK);
    return given;
  }

  // The order of these members matters, since fonts is built from job, and page from both.
  Job job{OutputKind::Docx};
  FontCache fonts{job};
  PageState page{{.job = job, .selection = {job.selection, 0}}, fonts};
};

TEST_F(ParagraphLines, OfAMergedLineAreItsFirstAloneWithNothingAfterIt) {
  TextLineSet set = ThreeLines();
  set.rangeLeft = -1;
  set.rangeRight = -1;
  const auto given = Given(set);
  ASSERT_EQ(given.size(), 1U);
  const LineLayout& layout = given[0].second;
  EXPECT_EQ(given[0].first, 0U);
  EXPECT_FALSE(layout.appendTrailingSpace);
  EXPECT_TRUE(layout.lastLine);
  EXPECT_EQ(layout.extraBreaks, 0U);
  EXPECT_EQ(layout.lineStartX, 0);
  // The first line adds its own indent to the left one, 200 + 100; a later line has only the left
  // indent of 100.
  EXPECT_EQ(layout.lineIndent, 300);
  EXPECT_EQ(layout.indent, 100);
}

TEST_F(ParagraphLines, WithARangeComeOneByOneAndTakeInTheEmptyOnes) {
  // One end that is not negative is enough to keep the lines apart.
  for (const auto& [left, right] : {std::pair{-1.0F, 0.0F}, {0.0F, -1.0F}, {0.0F, 0.0F}}) {
    TextLineSet set = ThreeLines();
    set.rangeLeft = left;
    set.rangeRight = right;
    const auto given = Given(set);
    ASSERT_EQ(given.size(), 2U);
    EXPECT_EQ(given[0].first, 0U);
    EXPECT_EQ(given[1].first, 2U);
    for (const auto& [index, layout] : given) EXPECT_TRUE(layout.appendTrailingSpace) << index;
    // The empty middle line gets no call of its own but counts as one extra break on the line
    // before it.
    EXPECT_EQ(given[0].second.extraBreaks, 1U);
    EXPECT_FALSE(given[0].second.lastLine);
    EXPECT_TRUE(given[1].second.lastLine);
    EXPECT_EQ(given[1].second.lineStartX, 30);
    EXPECT_EQ(given[1].second.lineIndent, 100);
  }
}

}  // namespace
}  // namespace foliant
