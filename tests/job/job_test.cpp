/*
 * Exercises the parts that a conversion job shares between output formats: writing XML text and
 * numbers, handing out object ids and links, fitting page sizes, and deciding which pages,
 * characters and content items are selected. Searches that find nothing return the complement of
 * the place where the item would go.
 */
#include "job/job.h"

#include <gmock/gmock.h>

#include "job/content_filter.h"
#include "job/page_units.h"

namespace foliant {
namespace {

TEST(XmlText, EscapesMarkupAndReplacesWhatXmlForbids) {
  // A surrogate counts only as a pair: D83D DE00 becomes one character, while the lone halves, the
  // control character and FFFE each become a question mark.
  const std::u16string text{u'<',   u'&',   u'"',   u'\'',  0x01,  u'\t',
                            0xDC00, 0xD83D, 0xDE00, 0xFFFE, 0xD83D};
  EXPECT_EQ(Concat(XmlText{text}), "&lt;&amp;\"'?\t?\U0001F600??");
  EXPECT_EQ(Concat(XmlAttribute{u"a\"b>"}), "a&quot;b&gt;");
}

TEST(XmlText, WritesNumbersAndColours) {
  // The uint8_t must come out as the number 65 and not as the letter A.
  EXPECT_EQ(Concat(INT64_MIN, ' ', true, ' ', uint8_t{65}), "-9223372036854775808 1 65");
  EXPECT_EQ(Concat(Hundredths{29.7}, ' ', Hundredths{-0.05}, ' ', Hundredths{NAN}),
            "29.70 -0.05 0.00");
  // The lowest byte is red and the third is blue; the top byte, 7F, is ignored.
  EXPECT_EQ(ColorRefToHex(0x7FFF8000), "0080FF");
}

TEST(ObjectId, KeepsTheNumberOfItsSuffixWithinSixteenBits) {
  // The number restarts at 65000 and letters count the rounds: 130001 is round 2, B, with 1 left
  // over, and round 27 is AA.
  for (const auto& [id, suffix] :
       {std::pair{64999U, "64999"}, {65000U, "A0"}, {130001U, "B1"}, {27 * 65000U, "AA0"}}) {
    EXPECT_EQ(ObjectId{id}.Suffix(), suffix);
  }
}

TEST(Hyperlinks, RegistersEachUriOnce) {
  Job job(OutputKind::Docx);
  const LinkIndex first = job.RegisterLinkUri(u"http://a");
  EXPECT_NE(job.RegisterLinkUri(u"http://A"), first);
  EXPECT_EQ(job.RegisterLinkUri(u"http://a"), first);
  // A repeated URI that took an id of its own would leave 103 here.
  EXPECT_EQ(job.NextObjectId().id, 102U);
}

TEST(PageUnits, FitsDocumentPagesIntoTheSizesThatWordTakes) {
  const PageUnits letter = PageUnits::For(OutputKind::Docx, ShownSize({0, 0, 792, 612}, -90));
  // 612 points are 12240 twips, and 10 are added; the 6350 EMU at the top of the page are the same
  // 10 twips.
  EXPECT_EQ(letter.pageWidth, 12250);
  EXPECT_EQ(letter.TwipsFromTop(1.99), 15811);
  EXPECT_EQ(letter.XyToEmu(0, 792).y, 6350);

  const PageUnits poster = PageUnits::For(OutputKind::Docx, {3000, 1000});
  // With the added 10 the page is 60010 by 20010 twips; scaling the width to 31680 brings the
  // height to about 10563.5, expected as 10564.
  EXPECT_EQ(poster.pageWidth, 31680);
  EXPECT_EQ(poster.pageHeight, 10564);
  EXPECT_NEAR(poster.pageMatrix.a, 0.528, 0.001);

  EXPECT_EQ(PageUnits::For(OutputKind::Docx, {10, 10}).pageHeight, 1440);
  EXPECT_EQ(PageUnits::For(OutputKind::Xlsx, {3000, 1000}).pageMatrix, Matrix());
}

TEST(Selection, KeepsOneRecordPerPageInPageOrder) {
  Selection selection{SelectionMode::PageListSelection};
  for (const uint32_t page : {9, 2, 5, 2}) selection.AddPageSelection(page);
  // A missing page 6 would go to place 2, so ~2 is returned; ~0 keeps place 0 distinct from a hit.
  const std::pair<uint32_t, int32_t> places[] = {{2, 0},  {5, 1},  {9, 2},
                                                 {0, ~0}, {6, ~2}, {10, ~3}};
  for (const auto& [page, place] : places) {
    EXPECT_EQ(selection.FindPageSelectionIndex(page), place) << page;
    EXPECT_EQ(selection.GetPageSelection(page) != nullptr, place >= 0) << page;
  }
}

TEST(PageSelectionCursor, KnowsWhenAllSelectedTextHasBeenWritten) {
  Selection selection{SelectionMode::TextSelection};
  selection.AddPageSelection(3).textRanges = {{.first = 7, .last = 8, .count = 2}};
  PageSelectionCursor cursor(selection, 3);
  EXPECT_TRUE(cursor.IsRangeSelected(5, 7));
  EXPECT_FALSE(cursor.IsRangeSelected(9, 12));

  // Without Consume the cursor may be asked again about earlier characters, and nothing counts as
  // written.
  for (const uint32_t index : {7, 8, 7, 8}) EXPECT_TRUE(cursor.IsCharSelected(index));
  EXPECT_FALSE(cursor.IsCharSelected(9));
  EXPECT_FALSE(cursor.AllRangesConsumed());

  for (const uint32_t index : {7, 8, 9}) cursor.IsCharSelected(index, Consume::Yes);
  EXPECT_TRUE(cursor.AllRangesConsumed());
}

bool Draws(ContentFilter& filter, std::vector<uint32_t> path) {
  // Starts as false, so a filter that leaves the result unset fails the cases that expect drawing.
  HostBool draw = kHostFalse;
  EXPECT_EQ(filter.Include(path.data(), path.size(), &draw), S_OK);
  return draw != kHostFalse;
}

TEST(ContentFilter, DecidesByIndexOrBySelectionTree) {
  const std::array<uint32_t, 2> items{5, 2};
  EXPECT_TRUE(Draws(*MakeCom<ItemIndexFilter>(items), {0, 2, 9}));
  EXPECT_FALSE(Draws(*MakeCom<ItemIndexFilter>(items), {0, 3}));
  EXPECT_FALSE(Draws(*MakeCom<ItemIndexFilter>(items, Exclusions(), Listed::Skipped), {0, 5}));

  const SelectionTree tree{{.index = 3, .children = {{.index = 1}}}};
  const auto filter = MakeCom<ItemPathFilter>(&tree);
  // The tree selects item 3 and within it child 1. What lies deeper than a leaf is selected with
  // it, so the final 5 does not matter.
  EXPECT_TRUE(Draws(*filter, {0, 3, 1, 5}));
  EXPECT_FALSE(Draws(*filter, {0, 3, 2}));
  EXPECT_FALSE(Draws(*filter, {0, 4}));
  EXPECT_EQ(filter->Include(items.data(), 1, nullptr), S_FALSE);
}

}  // namespace
}  // namespace foliant
