/*
 * Writes the workbook part together with a sheet part for each page. The workbook part stays open
 * while the pages go by, since each finished sheet adds its entry to the list there. The styles
 * are shared by the sheets and grow with them, so their part is written only after the last one.
 */
#include "job/ooxml.h"
#include "writers/fixed/fixed_parts.h"
#include "writers/package_writers.h"
#include "writers/xlsx/styles_part.h"
#include "writers/xlsx/worksheet.h"

namespace foliant {
namespace {

// Sheet ids start far above rId1 and rId3, which the theme and the styles use.
constexpr uint32_t kFirstSheetRelId = 10025;

/// Every page becomes a sheet, which keeps the page's number.
class WorkbookWriter {
 public:
  explicit WorkbookWriter(Job& job)
      : job_(job),
        part_(*job.package, "xl/workbook.xml", OfficeContentType("spreadsheetml.sheet.main")),
        fonts_(job) {}

  HRESULT WriteXlsxWorkbookPart() {
    WriteHead();
    RETURN_IF_FAILED(ForEachPage(job_, [this](Page page) {
      // The state lasts for one page, while the font cache serves them all.
      PageState state(std::move(page), fonts_);
      return WriteXlsxSheet(state.index, &state);
    }));
    // A workbook without sheets does not open.
    if (!hasSheet_) RETURN_IF_FAILED(WriteXlsxSheet(0, nullptr));
    part_.Emit("</sheets></workbook>");
    RETURN_IF_FAILED(part_.Close());

    Relate("rId1", WriteXlsxTheme(job_), relation::kTheme);
    Relate("rId3", WriteXlsxStyles(*job_.package, styles_), relation::kStyles);
    return job_.CheckWrites();
  }

  Part* GetPart() const { return part_.GetPart(); }

 private:
  void WriteHead() {
    part_.Emit(kXmlDeclaration, R"(<workbook xmlns=")", xmlns::kSpreadsheet, R"(" xmlns:r=")",
               xmlns::kRelationships, R"(" xmlns:mc=")", xmlns::kMarkupCompatibility,
               R"(" mc:Ignorable="x15" xmlns:x15=")", xmlns::kSpreadsheet2013, R"(">)");
    part_.Emit(R"(<fileVersion appName="xl" lastEdited="4" lowestEdited="4" rupBuild="4505"/>)"
               R"(<workbookPr defaultThemeVersion="124226"/><bookViews>)"
               R"(<workbookView xWindow="120" yWindow="15" windowWidth="18960" )"
               R"(windowHeight="11325"/></bookViews><sheets>)");
  }

  /// Without a page the sheet is empty.
  HRESULT WriteXlsxSheet(uint32_t pageIndex, PageState* page) {
    // Indices count from zero and sheets from one: page index 4 gives sheet5.xml, the name Sheet5
    // and the id rId10029.
    const uint32_t number = pageIndex + 1;
    PagePart sheet(job_, Concat("xl/worksheets/sheet", number, ".xml"),
                   OfficeContentType("spreadsheetml.worksheet"));
    // The exchange returns the old value, so only the first sheet is selected. It also records
    // that the workbook needs no empty sheet.
    WriteSheetHead(sheet, !std::exchange(hasSheet_, true));
    if (page && page->content && !page->selection.IsAnnotations()) {
      RETURN_IF_FAILED(WriteSheetContent(*page, styles_));
    } else {
      // The schema requires this element even when there are no rows.
      sheet.Emit("<sheetData/>");
    }
    WriteSheetTail(sheet);
    RETURN_IF_FAILED(sheet.Close());

    const String id = Concat("rId", kFirstSheetRelId + pageIndex);
    part_.Emit(R"(<sheet name="Sheet)", number, R"(" sheetId=")", number, R"(" r:id=")", id,
               R"("/>)");
    // The id must equal the r:id just written, or the entry leads to no sheet.
    Relate(id, sheet.GetPart(), relation::kWorksheet);
    return S_OK;
  }

  void Relate(std::string_view id, const Part* target, std::string_view type) {
    PackageAddRelation(*job_.package, GetPart(), id, target, type);
  }

  Job& job_;
  PartWriter part_;
  FontCache fonts_;
  CellStyles styles_;
  bool hasSheet_ = false;
};

HRESULT WriteWorkbookPart(Job& job, Part*& part) {
  WorkbookWriter workbook(job);
  RETURN_IF_FAILED(workbook.WriteXlsxWorkbookPart());
  // The pointer is used after the writer is gone, and is set only on success.
  part = workbook.GetPart();
  return S_OK;
}

}  // namespace

HRESULT WriteXlsxPackage(Job& job) { return WriteOfficePackage(job, WriteWorkbookPart); }

}  // namespace foliant
