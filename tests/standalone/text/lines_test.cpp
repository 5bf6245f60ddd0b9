/*
 * Checks how GroupText turns placed glyphs into lines of characters: words, accents, scripts,
 * decorations, reading direction, spacing and vertical text, and at the end how the page text
 * object answers for them. Tests write glyphs to a SyntheticPage, sometimes change its input by
 * hand, and then look at the outline or at the model's records. Records refer to one another by
 * index: a character's glyph names its text state and graphic state, and StateAt follows the first
 * of these.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "standalone/text/page_text.h"
#include "synthetic_page.h"

namespace foliant::standalone {
namespace {

// The reference points into `model`. Where a test passes a temporary model, the value must be read
// within the same statement.
const TextState& StateAt(const TextModel& model, size_t index) {
  return model.textStates[model.characters.at(index).glyph.textStateIndex];
}

TEST(TextLines, FindsTheWordsHoweverTheyAreSpaced) {
  // The loop takes in spaces that are drawn or left as gaps, and letters set wider or tighter. The
  // trailing space of the text must not show in the outline.
  for (const SyntheticPage::Style& style : {SyntheticPage::Style{},
                                            {.drawsSpaces = true},
                                            {.tracking = 2},
                                            {.tracking = 3, .drawsSpaces = true},
                                            {.tracking = -0.7}}) {
    SyntheticPage page;
    page.Write(50, 700, U"Terms of a sale ", style);
    EXPECT_EQ(Outline(page), "[Terms of a sale]") << style.tracking;
  }

  // A spaced-out word between ordinary ones must neither fall apart into letters nor run together
  // with its neighbours.
  SyntheticPage emphasis;
  double x = emphasis.Write(50, 700, U"only this single ");
  x = emphasis.Write(x + 2, 700, U"spaced", {.tracking = 2});
  emphasis.Write(x + 2.5, 700, U"word differs");
  EXPECT_EQ(Outline(emphasis), "[only this single spaced word differs]");
}

TEST(TextLines, ThePaintingOrderDoesNotMatter) {
  SyntheticPage page;
  page.WriteLines(50, 700, {U"one two", U"three"});
  // Now the last glyph of the lower line is painted first; places alone must give the order.
  std::ranges::reverse(page.input.glyphs);
  EXPECT_EQ(Outline(page), "[one two|three]");
}

TEST(TextLines, TextsThatOverlapAreNotMixed) {
  SyntheticPage page;
  page.Write(50, 700, U"overflowing");
  // "overflowing" reaches from 50 to 105, so this word starts in the middle of it. Sorting by x
  // alone would mix the letters of both.
  page.Write(72, 700, U"cell");
  EXPECT_EQ(Outline(page), "[overflowing][cell]");
}

TEST(TextLines, CharactersAreWrittenAsTheyAreRead) {
  // In order: a ligature becomes its three letters, a character outside the basic plane survives,
  // and a control character and a lone surrogate become U+FFFD. The Hebrew is drawn from left to
  // right as it looks on paper and must come out in reading order, while numbers and Latin words
  // inside it keep theirs.
  const std::pair<std::u32string_view, std::string_view> cases[] = {
      {U"o\uFB03ce", "[office]"},
      {U"a\U0001D465b", "[a\U0001D465b]"},
      {U"a\x01z\xD800", "[a\uFFFDz\uFFFD]"},
      {U"גבא 12.5 והד", "[דהו 12.5 אבג]"},
      {U"גבא to be יטחזוהד", "[דהוזחטי to be אבג]"},
      {U"it says גבא והד here", "[it says דהו אבג here]"},
  };
  for (const auto& [drawn, read] : cases) {
    SyntheticPage page;
    page.Write(50, 700, drawn);
    EXPECT_EQ(Outline(page), read);
  }
}

TEST(TextLines, RightToLeftCharactersAreFlaggedAndKeepTheirPlaces) {
  SyntheticPage page;
  page.Write(50, 700, U"בא");
  const TextModel model = GroupText(page.input);
  EXPECT_TRUE(model.characters.at(0).rightToLeft);
  // Of the two glyphs, drawn at 50 and 55, the right one is read first. It keeps its painting
  // order, 1, and its distance of 5 from the start of the line.
  EXPECT_EQ(model.characters[0].glyph.order, 1U);
  EXPECT_FLOAT_EQ(model.characters[0].glyph.x, 5);
}

TEST(TextLines, AccentsJoinTheLetterUnderThem) {
  SyntheticPage page;
  // The accent lands at 50 + 15 = 65, exactly where the "e" is written next, and the two become
  // one composed letter.
  page.Write(50, 700, U"caf´");
  page.Write(65, 700, U"e q");
  // At 72.5, over the "q". No composed letter exists for this pair, so the mark follows as a
  // combining character.
  page.Write(72.5, 702, U"¨");
  // The circumflex here has a place of its own between two letters and stays a character.
  page.Write(80, 700, U"x^y");
  // A vector's arrow, painted before its letter, reaches over the parenthesis before them too.
  const double x = page.Write(100, 700, U"f(");
  page.Write(x, 700, U"\u20D7");
  page.Write(x, 700, U"u)");
  EXPECT_EQ(Outline(page), "[café q\u0308 x^y f(u\u20D7)]");
}

TEST(TextLines, FakeBoldIsThereOnceButBelongsToBothItems) {
  SyntheticPage page;
  page.Write(50, 700, U"all");
  page.Write(50.3, 700.2, U"all");
  EXPECT_EQ(Outline(page), "[all]");
  // The text has one set of letters, yet both items are named, so whoever acts on the characters
  // reaches the second painting too. The count of 99 runs past the end of the text.
  EXPECT_EQ(CharItemPaths(*MakePageText(page.input), 0, 99), (std::vector<IndexPath>{{0}, {1}}));
}

TEST(TextLines, ScriptsStayInTheirLine) {
  SyntheticPage page;
  double x = page.Write(50, 700, U"1", {.size = 6});
  // Lifts the "1" to 704 after it was written; it is the first glyph of the line.
  page.input.glyphs[0].matrix.f += 4;
  x = page.Write(x, 700, U"H");
  x = page.Write(x, 698, U"2", {.size = 6});
  page.Write(x, 700, U"O");
  const TextModel model = GroupText(page.input);
  ASSERT_EQ(Outline(page), "[1H2O]");
  // The line takes the baseline of the full-sized letters, not that of the raised glyph it begins
  // with.
  EXPECT_EQ(model.lines[0].matrix.f, 700);
  EXPECT_EQ(StateAt(model, 0).styleFlags, text_style::kSuperscript);
  EXPECT_EQ(StateAt(model, 2).styleFlags, text_style::kSubscript);
  // The "2" stands at 698, two points under the baseline of 700.
  EXPECT_FLOAT_EQ(StateAt(model, 2).rise, -2);
  EXPECT_EQ(StateAt(model, 3).styleFlags, 0U);
}

TEST(TextLines, CloseLinesOfWordsInTheirOwnSizesStayApart) {
  // The text of a scan: each word is as large as its box, and the lines are closer than the
  // largest words are tall. Each line is painted whole, the lower after the upper.
  SyntheticPage page;
  double x = page.Write(50, 700, U"the cooling ", {.size = 18});
  page.Write(x, 700, U"was slow", {.size = 14});
  x = page.Write(50, 690, U"and the ", {.size = 14});
  page.Write(x, 690, U"rat lived", {.size = 17});
  const TextModel model = GroupText(page.input);
  ASSERT_EQ(model.lines.size(), 2U);
  // The baselines are 10 points apart while the type is up to 18 high, so boxes of the two lines
  // overlap; words must still go to the line whose baseline they share.
  EXPECT_EQ(LineText(model, 0), "the cooling was slow");
  EXPECT_EQ(LineText(model, 1), "and the rat lived");
}

TEST(TextLines, AMarkPaintedApartFromItsLineJoinsIt) {
  // After the lines round it: a mark beside a word of a line, in the gap between two words, or
  // too far from any.
  struct Case {
    double mark;  ///< From the end of "mark".
    double next;  ///< The same for "then".
    std::string_view line;
  };
  // At size 6 the mark is 3 points wide. In the first case it fills 0 to 3 and touches "mark"; in
  // the second it fills 2 to 5, with 2 points free on both sides, and becomes a word. The negative
  // value puts it 20 points after the end of the line, where it stays a block of its own.
  const Case cases[] = {{0, 5, "it has a mark7 then more words"},
                        {2, 7, "it has a mark 7 then more words"},
                        {-20, 2.5, "it has a mark then more words"}};
  for (const Case& test : cases) {
    SyntheticPage page;
    const double x = page.Write(50, 688, U"it has a mark");
    const double end = page.Write(x + test.next, 688, U"then more words");
    // The empty second entry leaves room at 688 for the line painted before.
    page.WriteLines(50, 700,
                    {U"this line of the column is long", U"", U"and so is this one here",
                     U"and the last one of it"});
    page.Write(test.mark < 0 ? end - test.mark : x + test.mark, 691, U"7", {.size = 6});
    EXPECT_EQ(Outline(page), "[this line of the column is long/" + std::string(test.line) +
                                 "/and so is this one here|and the last one of it]" +
                                 (test.mark < 0 ? "[7]" : ""))
        << test.mark;
  }
  SyntheticPage page;
  page.Write(50, 700, U"word");
  // "word" ends at 70, where the mark begins, so the mark is character 4.
  page.Write(70, 703, U"2", {.size = 6});
  EXPECT_EQ(StateAt(GroupText(page.input), 4).styleFlags, text_style::kSuperscript);
}

TEST(TextLines, ALargeBulletMakesNoSubscriptOfItsItem) {
  SyntheticPage page;
  page.Write(50, 702, U"•", {.size = 14});
  page.Write(62, 700, U"an item");
  // The item is smaller than its bullet and stands 2 points lower, which must not be taken for a
  // lowered script.
  EXPECT_EQ(StateAt(GroupText(page.input), 2).styleFlags, 0U);
}

TEST(TextLines, OnlyALineThatFitsItsTextDecoratesIt) {
  struct Case {
    const char* name;
    std::vector<InputRule> rules;
    uint32_t style;
    size_t takenUp;
  };
  // Fits "word" exactly: its four letters at size 10 reach from 50 to 70.
  const InputRule under{{50, 698.5}, {70, 698.5}, 0.5F, 0, {9}};
  // Each of the later cases spoils one thing: the stroke starts 10 points too early, has a colour
  // that the text has not, lacks its last member, or meets an upright stroke at its left end as a
  // cell's border does. None of those is taken up.
  const Case cases[] = {
      {"underline", {under}, text_style::kUnderline, 1},
      {"double",
       {under, {{50, 697.5}, {70, 697.5}, 0.5F, 0, {8}}},
       text_style::kDoubleUnderline,
       2},
      {"strike", {{{50, 703}, {70, 703}, 0.5F, 0, {9}}}, text_style::kStrike, 1},
      {"too long", {{{40, 698.5}, {70, 698.5}, 0.5F, 0, {9}}}, 0, 0},
      {"other colour", {{under.from, under.to, 0.5F, 0xFF, {9}}}, 0, 0},
      {"part of a drawing", {{under.from, under.to, 0.5F}}, 0, 0},
      {"side of a cell", {under, {{49.5, 698.5}, {49.5, 730}, 0.5F}}, 0, 0},
  };
  for (const Case& test : cases) {
    SyntheticPage page;
    page.Write(50, 700, U"word more");
    page.input.rules = test.rules;
    const TextModel model = GroupText(page.input);
    // Character 3 is the last letter of "word" and character 4 the space after it, so the
    // decoration must end exactly with the word.
    EXPECT_EQ(StateAt(model, 3).styleFlags, test.style) << test.name;
    EXPECT_EQ(StateAt(model, 4).styleFlags, 0U) << test.name;
    EXPECT_EQ(model.decorationPaths.size(), test.takenUp) << test.name;
  }
}

/// Where each word of a line begins in an office suite, which takes the spacing that the plug-in
/// keeps (in whole twips, and small differences not at all) after each character, except after the
/// last one of a condensed run.
std::vector<double> WordStarts(const TextModel& model, double& end) {
  const auto& characters = model.characters;
  // Spacing from -0.1 to 1 point counts as none; the rest is cut to twentieths of a point. So 1.28
  // gives 25 twips, or 1.25 points, and -0.37 gives -7.
  const auto twips = [&](size_t i) {
    const GlyphInfo& glyph = characters[i].glyph;
    const double spacing = glyph.advance - glyph.width;
    return spacing < -0.1 || spacing > 1 ? std::trunc(spacing * 20) : 0;
  };
  std::vector<double> starts;
  double pen = 0;
  for (size_t i = 0; i < characters.size(); ++i) {
    // A run is a stretch of characters with equal spacing, so it ends where the next value differs
    // or the line stops.
    const bool endsRun = i + 1 == characters.size() || twips(i + 1) != twips(i);
    if (characters[i].code != u' ' && (i == 0 || characters[i - 1].code == u' ')) {
      starts.push_back(pen);
    }
    // Nor does the plug-in widen the character that ends the line.
    const bool kept = twips(i) < 0 ? !endsRun : i + 1 < characters.size();
    pen += characters[i].glyph.width + (kept ? twips(i) / 20 : 0);
  }
  // The pen now stands after the last character, which gets no extra spacing; callers compare this
  // with the end of the drawn line.
  end = pen;
  return starts;
}

TEST(TextLines, TheOutputFontSetsEachWordWhereItIsDrawn) {
  for (const float spaceWidth : {0.2F, 0.33F}) {
    // The letters are drawn half an em wide, 5.4 points at size 10.8. An output font of 0.42 ems
    // is 0.86 points a letter narrower and one of 0.6 is 1.08 wider, so without correction the
    // words would soon drift from their places.
    for (const float outputAdvance : {0.42F, 0.5F, 0.505F, 0.6F}) {
      SyntheticPage page;
      page.input.spaceWidth = [spaceWidth](ResourceId) { return spaceWidth; };
      std::vector<double> drawn;
      double x = 0;
      for (const std::u32string_view word : {U"a ", U"line ", U"in ", U"some ", U"other ", U"font ",
                                             U"will ", U"do ", U"as ", U"I ", U"say"}) {
        drawn.push_back(x);
        x = page.Write(x, 700, word, {.size = 10.8});
      }
      // Set once the glyphs exist, since it is stored in each of them.
      for (InputGlyph& glyph : page.input.glyphs) glyph.outputAdvance = outputAdvance;

      double end = 0;
      const std::vector<double> starts = WordStarts(GroupText(page.input), end);
      ASSERT_EQ(starts.size(), drawn.size());
      for (size_t i = 0; i < starts.size(); ++i) {
        // A fixed limit for every word, so errors may not pile up along the line.
        EXPECT_NEAR(starts[i], drawn[i], 2) << spaceWidth << " " << outputAdvance << " " << i;
      }
      // The line may end up to 3 points short but hardly longer, as a longer one could wrap.
      EXPECT_LT(end, x + 1) << spaceWidth << " " << outputAdvance;
      EXPECT_GT(end, x - 3) << spaceWidth << " " << outputAdvance;
    }
  }
}

TEST(TextLines, KerningStartsNoNewRun) {
  SyntheticPage page;
  // The "V" is pulled half a point toward the "A". That is kerning, and no character may record it
  // as spacing.
  page.Write(page.Write(50, 700, U"A") - 0.5, 700, U"V x");
  for (const auto& character : GroupText(page.input).characters) {
    EXPECT_EQ(character.glyph.advance, character.glyph.width);
  }
}

TEST(TextLines, TurnedAndMirroredTextKeepsItsPlace) {
  // A slight turn, a quarter turn, a mirror image and a half turn. The mirror maps the origin (50,
  // 300) to (550, 300).
  for (const Matrix& turn : {Matrix::Rotation(0.5), Matrix{0, 1, -1, 0, 800, 0},
                             Matrix{-1, 0, 0, 1, 600, 0}, Matrix{-1, 0, 0, -1, 600, 800}}) {
    SyntheticPage page;
    page.Write(50, 300, U"two words", {.turn = turn});
    ASSERT_EQ(Outline(page), "[two words]");
    const TextModel model = GroupText(page.input);
    const PointD origin = turn.Map(PointD{50, 300});
    EXPECT_LT(Distance(model.lines[0].matrix.Map(PointD()), origin), 0.01);
    const TextModel::Block& block = model.blocks[0];
    // The determinant of the mirror is -1, so this fails if a block loses the mirroring and keeps
    // a mere rotation.
    EXPECT_NEAR(block.matrix.Determinant(), turn.Determinant(), 1e-9);
    EXPECT_TRUE(
        block.box.As<double>().Inflated(0.01, 0).Contains(block.matrix.Invert().Map(origin)));
  }
}

/// Glyphs an em apart downward from `top`, centred on `middle`.
void WriteDown(SyntheticPage& page, double middle, double top, std::u32string_view text,
               bool byFont) {
  constexpr double kSize = 10;
  for (const char32_t code : text) {
    // From a top of 700 the first glyph's em reaches down to 690 and its origin is at 691.2: 8.8
    // points above it and 1.2 below fill the em.
    top -= kSize;
    // A font that writes downward puts the top of the glyph's room 0.88 ems above its origin, as
    // a horizontal one's ascent does here.
    page.input.glyphs.push_back({.text = {code},
                                 .matrix = {kSize, 0, 0, kSize, middle - kSize / 4, top + 1.2},
                                 .advance = 0.5F,
                                 .vertical = byFont});
  }
}

TEST(TextLines, VerticalLinesAreReadDownwardFromTheRight) {
  for (const bool byFont : {true, false}) {
    SyntheticPage page;
    page.input.fonts[0] = {.id = 7, .ascent = 0.88F, .descent = -0.12F};
    // WriteDown adds glyphs alone, so the font and an item are entered by hand.
    page.input.items.push_back({{0}});
    WriteDown(page, 100, 700, U"日本語の文章", byFont);
    WriteDown(page, 85, 700, U"縦に", byFont);
    // A Latin word turned clockwise, its baseline a little left of the middle of the line.
    page.Write(0, 0, U"PDF", {.turn = {0, -1, 1, 0, 82, 680}});
    // The two ideographs took 700 to 680 and the turned word 15 points more, so this goes on at
    // 665 without a gap.
    WriteDown(page, 85, 665, U"書く", byFont);
    EXPECT_EQ(Outline(page), "[日本語の文章|縦にPDF書く]") << byFont;

    const TextModel model = GroupText(page.input);
    for (const TextModel::Character& character : model.characters) {
      // Ideographs and kana lie above this code and stand upright in the line; the letters of
      // "PDF" lie below it and are turned.
      EXPECT_EQ(character.upright, character.code >= 0x2E80)
          << platform::ToUtf8(std::u16string(1, character.code));
    }
  }

  // Ideographs spaced out down a line end where they are drawn.
  SyntheticPage spaced;
  spaced.input.fonts[0] = {.id = 7, .ascent = 0.88F, .descent = -0.12F};
  spaced.input.items.push_back({{0}});
  for (int i = 0; i < 6; ++i) WriteDown(spaced, 100, 700 - 15 * i, U"字", false);
  double end = 0;
  WordStarts(GroupText(spaced.input), end);
  // Six steps of 15 points, less the 5 of free room after the last glyph.
  EXPECT_NEAR(end, 6 * 15 - 5, 0.5);

  // Figures one under the other, as a column of a table paints them, are no vertical line; nor
  // is a horizontal line of ideographs.
  SyntheticPage figures;
  WriteDown(figures, 100, 700, U"123", false);
  figures.Write(50, 600, U"日本語");
  EXPECT_EQ(Outline(figures), "[1|2|3|日本語]");
}

TEST(TextLines, InvisibleTextIsKeptApartAndUnpainted) {
  SyntheticPage page;
  page.Write(50, 700, U"seen");
  page.Write(72, 700, U"hidden", {.invisible = true});
  ASSERT_EQ(Outline(page), "[seen][hidden]");
  const TextModel model = GroupText(page.input);
  // No flag is set, so the hidden text is painted neither by fill nor by stroke.
  EXPECT_EQ(model.graphicStates[model.characters.back().glyph.graphicStateIndex].flags, 0U);
}

TEST(TextLines, UnsoundGlyphsAndThoseOffThePageAreLeftOut) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  SyntheticPage page;
  page.input.visible = {0, 0, 600, 800};
  page.Write(50, 700, U"kept");
  page.Rule({kNan, 0}, {kInfinity, 1}, {3});
  // A zero matrix, one whose axes coincide, values that are not finite in the shape or the place,
  // and a sound glyph at x = 700, right of the visible 600.
  for (const Matrix& matrix :
       {Matrix{0, 0, 0, 0, 50, 600}, Matrix{10, 10, 10, 10, 50, 600},
        Matrix{kNan, 0, 0, 10, 50, 600}, Matrix{10, 0, 0, 10, kNan, 600},
        Matrix{10, 0, 0, kInfinity, 50, 600}, Matrix{10, 0, 0, 10, 700, 0}}) {
    page.input.glyphs.push_back({.text = U"x", .matrix = matrix, .advance = 0.5F});
  }
  // Sound in its matrix, but it names font 5, which this test never enters.
  page.input.glyphs.push_back({.text = U"x", .matrix = {10, 0, 0, 10, 50, 600}, .font = 5});
  EXPECT_EQ(Outline(page), "[kept]");
}

TEST(PageText, AnswersForItsRecordsAndRefusesOthers) {
  SyntheticPage page;
  page.WriteLines(50, 700, {U"ab", U"cd"});
  // Changes the item of the second line: red, in the lowest byte, at half opacity.
  page.input.items[1].paint.fill = {0x0000FF, 0.5F};
  ComPtr<IPageText> text = MakePageText(page.input);

  GlyphInfo glyph;
  TextGraphicState state;
  ComPtr<IHostColor> color;
  double opacity = 1;
  float red = 0;
  float other = 0;
  ASSERT_EQ(text->GetGlyph(3, &glyph), S_OK);
  ASSERT_EQ(text->GetGraphicState(glyph.graphicStateIndex, &state), S_OK);
  ASSERT_EQ(text->GetColor(state.fillColorId, color.Put(), &opacity), S_OK);
  ASSERT_EQ(color->GetRgb(&red, &other, &other), S_OK);
  EXPECT_EQ(std::pair(red, opacity), std::pair(1.0F, 0.5));
  // The four letters have the indices 0 to 3, so the line break adds no record of its own.
  EXPECT_EQ(text->GetGlyph(4, &glyph), E_INVALIDARG);

  RectF bounds;
  // The count reaches far past the end and is cut to the one character left; 3 plus it would wrap
  // round to 2 in 32 bits.
  ASSERT_EQ(text->GetRangeBox(3, 0xFFFFFFFF, nullptr, &bounds), S_OK);
  EXPECT_EQ(std::pair(bounds.left, bounds.right), std::pair(55.0F, 60.0F));
  // The baseline is at 688. `bottom` is the greater value, since y grows upward.
  EXPECT_TRUE(bounds.top < 688 && bounds.bottom > 695 && bounds.bottom < 700);

  ComPtr<ITextBlock> block;
  EXPECT_EQ(text->GetBlock(1, block.Put()), E_INVALIDARG);
  ASSERT_EQ(text->GetBlock(0, block.Put()), S_OK);
  // The block must go on answering once the caller has let go of the text it came from.
  text.Reset();
  EXPECT_EQ(BlockItemPath(*block), IndexPath{0});
}

}  // namespace
}  // namespace foliant::standalone
