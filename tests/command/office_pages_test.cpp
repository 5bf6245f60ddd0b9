#include <gmock/gmock.h>

#include <cstdio>
#include <memory>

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

TEST(Office, ShowsTheDocumentOnAsManyPagesAsThePdf) {
  if (OutputOf("command -v soffice >/dev/null && command -v pdfinfo >/dev/null && echo found") !=
      "found\n") {
    FAIL() << "soffice or pdfinfo is missing; scripts/install-packages test installs them";
  }
  // Pages filled to their foot: a page number, a footer, the last rows of a table or a table that
  // reaches into the foot must not get a page of their own; nor a page number that a wide margin
  // sets high, under a body that the reader sets on more lines. The graph paper of charts is no
  // table whose rows would grow.
  const std::pair<std::string, TinyPdf> inputs[] = {
      {"foot", PagesFilledToTheFoot(3)},
      {"footer", PagesWithATallFooter(3)},
      {"number", PageWithItsNumberHighAboveTheFoot()},
      {"rows", TinyPdf().AddPage({RuledTable(40)}).AddPage({RuledTable(40)})},
      {"table", TinyPdf(TableAtTheFoot())},
      {"charts", TinyPdf(ChartsOnGraphPaper())},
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
