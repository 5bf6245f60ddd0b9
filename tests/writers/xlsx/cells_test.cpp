/*
 * Tests the building blocks of a worksheet apart from any PDF: recognising numbers, sharing
 * styles, numbering rows, and naming and placing columns. Most tests call one function or class
 * directly and compare what it returns. The row test instead writes a real package to a temporary
 * folder and reads it back. The column tests build table regions from cell widths alone.
 */
#include <gmock/gmock.h>

#include "support/package_reader.h"
#include "support/temp_folder.h"
#include "writers/xlsx/cell_styles.h"
#include "writers/xlsx/numbers.h"
#include "writers/xlsx/sheet_columns.h"
#include "writers/xlsx/sheet_limits.h"
#include "writers/xlsx/sheet_rows.h"

namespace foliant {
namespace {

using testing::ElementsAre;

// A recognised number comes back with its grouping removed and a point as its decimal sign. A
// thousands separator needs three digits after it, so "1234,567" passes and "1,23" does not.
// Fifteen characters are the limit, with sign and point counted: "-1234567890123.4" has 14 digits
// but 16 characters.
TEST(XlsxNumbers, AreRecognisedOnlyWhenASheetCanReadThem) {
  const struct {
    std::u16string_view text;
    std::string_view value;  // Empty for what is no number.
    char16_t decimal = u'.';
    char16_t thousands = u',';
  } cases[] = {
      {u"1,234.50", "1234.50"},
      {u"\t-12\u00A0 ", "-12"},
      {u"- 12", "-12"},
      {u"+7", "7"},
      {u".5", ".5"},
      {u"1234,567", "1234567"},
      {u"123,456,789,012,345", "123456789012345"},
      {u"1.234,5", "1234.5", u',', u'.'},
      {u"1,234", "1.234", u',', u','},
      {u"1,234", "", u'.', 0},
      {u"1 234", "", u'.', u' '},
      {u"1234567890123456", ""},
      {u"-1234567890123.4", ""},
      {u"1,23", ""},
      {u"1.2.3", ""},
      {u"12-", ""},
      {u"--1", ""},
      {u".-5", ""},
      {u"12a", ""},
      {u"1\r\n", ""},
      {u"-.", ""},
      {u" ", ""},
  };
  for (const auto& [text, value, decimal, thousands] : cases) {
    EXPECT_EQ(NormalizeXlsxNumber(text, decimal, thousands).value_or(""), value)
        << std::string(text.begin(), text.end());
  }
}

TEST(CellStyles, GiveEqualLooksOneId) {
  CellStyles styles;
  EXPECT_EQ(styles.AddXlsxFont({.name = u"Calibri", .size = 11}), 0U);
  // A font without a name gets the first id and adds no entry, which is why the bold font below
  // still gets id 1.
  EXPECT_EQ(styles.AddXlsxFont({.size = 30}), 0U);
  EXPECT_EQ(styles.AddXlsxFont({.name = u"Calibri", .size = 11, .bold = true}), 1U);

  EXPECT_EQ(styles.AddXlsxFill(0), 2U) << "black is not one of the two empty fills";
  EXPECT_EQ(styles.AddXlsxFill(0), 2U);

  EXPECT_EQ(styles.AddXlsxBorder({0, 0, 0, 0}, {1, 2, 3, 4}), 0U);
  EXPECT_EQ(styles.AddXlsxBorder({0, 1, 0, 0}, {1, 2, 3, 4}), 1U);
  // Only the second side has a line here, so the colours of the other sides do not count, and
  // widths 1 and 2 give the same border. A new colour on the drawn side does make a new one.
  EXPECT_EQ(styles.AddXlsxBorder({0, 2, 0, 0}, {9, 2, 9, 9}), 1U);
  EXPECT_EQ(styles.AddXlsxBorder({0, 1, 0, 0}, {1, 9, 3, 4}), 2U);
}

TEST(CellStyles, StopGrowingWhenTheWorkbookIsFull) {
  CellStyles styles;
  for (StyleId id = 0; id < kMaxCellFormats; ++id)
    ASSERT_EQ(styles.AddXlsxCellXf({.fillId = id}), id);
  // Once the table is full, a new look falls back to format 0, while a look already stored is
  // still found under its id.
  EXPECT_EQ(styles.AddXlsxCellXf({.wrapText = true}), 0U);
  EXPECT_EQ(styles.AddXlsxCellXf({.fillId = 7}), 7U);
  EXPECT_EQ(styles.CellXfs().size(), kMaxCellFormats);
}

TEST(SheetRows, GiveTextWithoutRunsARowOfItsOwn) {
  const test::TempFolder folder;
  OwnedPackage package;
  ASSERT_EQ(PackageOpen(folder.WidePath("rows.xlsx"), package), S_OK);
  Job job(OutputKind::Xlsx);
  // The job only borrows the package, which must outlive the part written below and is given up at
  // PackageClose.
  job.package = package.get();
  CellStyles styles;
  {
    PagePart part(job, "rows.xml", "application/xml");
    SheetRows rows(job, styles);
    job.Emit("<sheetData>");
    // Even without runs the call takes row 1 and writes a cell there, so the table row that
    // follows becomes row 2.
    rows.WriteXlsxTextRow({});
    rows.BeginTableRow(1, 12);
    rows.WriteCell(0, {}, String("7"));
    rows.EndRow();
    job.Emit("</sheetData>");
    ASSERT_EQ(part.Close(), S_OK);
  }
  ASSERT_EQ(PackageClose(std::move(package)), S_OK);
  const test::XmlDocument xml = test::PackageReader(folder.Path("rows.xlsx")).Xml("rows.xml");
  EXPECT_THAT(xml.Values("//row/@r"), ElementsAre("1", "2"));
  EXPECT_THAT(xml.Values("//c/@r"), ElementsAre("A1", "A2"));
  EXPECT_EQ(xml.Text("//c[@r='A2']/v"), "7");
}

TEST(SheetColumns, AreNamedByLetters) {
  // The letters have no zero, so Z at 25 is followed by AA, and ZZ at 701 by AAA.
  const std::pair<uint32_t, std::string_view> cases[] = {
      {0, "A"}, {25, "Z"}, {26, "AA"}, {701, "ZZ"}, {702, "AAA"}, {kMaxSheetColumns - 1, "XFD"}};
  for (const auto& [index, name] : cases) EXPECT_EQ(XlsxColumnName(index), name);
}

GridRow RowOf(const std::vector<float>& widths) {
  GridRow row;
  // Every box starts at 0, so the column edges can only come from adding up the widths.
  for (const float width : widths) row.cells.push_back({.box = {0, 0, width, 10}});
  return row;
}

SheetColumns ColumnsOf(std::initializer_list<GridRow> firstRows) {
  Vector<Owned<TableRegion>> tables;
  for (const GridRow& row : firstRows)
    tables.emplace_back(MakeOwned<TableRegion>())->gridChunks.push_back({.rows = {row}});
  return SheetColumns(tables);
}

TEST(SheetColumns, AreSharedByAllTables) {
  const SheetColumns columns = ColumnsOf({RowOf({100, 100}), RowOf({50, 150.004F})});
  // The edges 50, 100 and 200 of both tables make three columns, with 200.004 taken as 200. The
  // result holds the start of each cell and then the end of the row, so a cell 100 wide covers
  // columns 0 and 1.
  EXPECT_THAT(columns.Place(RowOf({100, 100})), ElementsAre(0, 2, 3));
  EXPECT_THAT(columns.Place(RowOf({50, 150.004F})), ElementsAre(0, 1, 3));
  // The edge at 102 falls on the one at 100. The next, at 103, would too, but each cell must take
  // at least one column, so it moves on to 3 and the rest follow.
  EXPECT_THAT(columns.Place(RowOf({102, 1, 500, 500})), ElementsAre(0, 2, 3, 4, 5));
}

TEST(SheetColumns, NeverRunPastTheLastOne) {
  const GridRow wide = RowOf(std::vector<float>(10000, 10));
  // Either row would fit alone with 10000 edges. Together they have 19000, as multiples of 70
  // coincide 1000 times, which is more than the 16384 columns of a sheet.
  const SheetColumns columns = ColumnsOf({wide, RowOf(std::vector<float>(10000, 7))});
  const Vector<uint32_t> starts = columns.Place(wide);
  EXPECT_EQ(starts.back(), kMaxSheetColumns);
  // Finds no start that is equal to or below the one before it, so every cell keeps a column even
  // at the limit.
  EXPECT_EQ(std::ranges::adjacent_find(starts, std::greater_equal()), starts.end());
}

}  // namespace
}  // namespace foliant
