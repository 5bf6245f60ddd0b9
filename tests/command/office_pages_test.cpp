#include <gmock/gmock.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/host/command_process.h"
#include "support/sample_pdfs.h"
#include "support/temp_folder.h"

namespace foliant::test {
namespace {

/// What a shell command prints; the paths in it are the test's own.
std::string OutputOf(const std::string& command) {
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
  return output;
}

std::string PageCount(const std::filesystem::path& pdf) {
  return OutputOf("pdfinfo '" + pdf.string() + "' 2>/dev/null | awk '/^Pages:/ { print $2 }'");
}

/// Under a title, a small table of taxes at the left and a table of totals at the right, side by
/// side as an invoice sets them, and a row of notes across the page below both.
std::string TablesSideBySide() {
  std::string content = Text(40, 740, "Credit note", 18, "F2");
  const std::vector<int> taxes{580, 567, 554, 541};
  const std::vector<int> totals{580, 563, 546, 529};
  content += Grid({40, 150, 220, 290}, taxes) + Grid({400, 500, 572}, totals);
  for (size_t row = 0; row + 1 < taxes.size(); ++row) {
    const std::string name = std::to_string(row);
    content += Text(44, taxes[row + 1] + 3, "Tax " + name, 7) +
               Text(154, taxes[row + 1] + 3, name + ".00", 7) +
               Text(224, taxes[row + 1] + 3, name + ".10", 7) +
               Text(404, totals[row + 1] + 5, "Total " + name, 9, "F2") +
               Text(504, totals[row + 1] + 5, name + ".47", 9);
  }
  return content + Grid({40, 100, 572}, {505, 490}) + Text(44, 494, "Notes", 9, "F2") +
         Text(104, 494, "Returned after the can was found broken", 9);
}

TEST(Office, ShowsTheDocumentOnAsManyPagesAsThePdf) {
  if (OutputOf("command -v soffice >/dev/null && command -v pdfinfo >/dev/null && echo found") !=
      "found\n") {
    FAIL() << "soffice or pdfinfo is missing; scripts/install-packages test installs them";
  }
  // Pages filled to their foot: a page number, a footer, the last rows of a table or a table that
  // reaches into the foot must not get a page of their own; nor may the columns of tables that
  // stand side by side.
  const std::pair<std::string, TinyPdf> inputs[] = {
      {"foot", PagesFilledToTheFoot(3)},
      {"footer", PagesWithATallFooter(3)},
      {"rows", TinyPdf().AddPage({RuledTable(40)}).AddPage({RuledTable(40)})},
      {"table", TinyPdf(TableAtTheFoot())},
      {"sidebyside", TinyPdf(TablesSideBySide())},
  };
  TempFolder folder;
  for (const auto& [name, pdf] : inputs) {
    SCOPED_TRACE(name);
    pdf.Save(folder.Path(name + ".pdf"));
    const Outcome outcome = CommandProcess(folder.Path(), {name + ".pdf", name + ".docx"}).Wait();
    ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
    // Its own profile, so that it neither meets another instance nor needs a home or a display.
    OutputOf("cd '" + folder.Path().string() + "' && soffice -env:UserInstallation=file://" +
             folder.Path("profile").string() + " --headless --norestore --convert-to pdf " +
             "--outdir shown " + name + ".docx >/dev/null 2>&1");
    EXPECT_EQ(PageCount(folder.Path("shown") / (name + ".pdf")),
              PageCount(folder.Path(name + ".pdf")));
  }
}

}  // namespace
}  // namespace foliant::test
