#include <gmock/gmock.h>

#include <map>
#include <regex>
#include <string>
#include <utility>

#include "support/host/command_process.h"
#include "support/program_output.h"
#include "support/sample_pdfs.h"
#include "support/temp_folder.h"

namespace foliant::test {
namespace {

/// Where a page shows a word: its left and top edges, in points from the page's top left corner.
struct WordPlace {
  double left = 0;
  double top = 0;
};

/// The first place of each word on a PDF's first page, as pdftotext finds it.
std::map<std::string, WordPlace> WordPlaces(const std::filesystem::path& pdf) {
  const std::optional<std::string> boxes =
      OutputOf({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf.string(), "-"});
  EXPECT_TRUE(boxes) << pdf;
  static const std::regex kWord(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)"[^>]*>([^<]+)</word>)re");
  std::map<std::string, WordPlace> places;
  const std::string text = boxes.value_or("");
  for (auto match = std::sregex_iterator(text.begin(), text.end(), kWord);
       match != std::sregex_iterator(); ++match) {
    places.try_emplace((*match)[3], WordPlace{std::stod((*match)[1]), std::stod((*match)[2])});
  }
  return places;
}

/// An invoice's head. At the left, a ruled table of the seller's logo and address from the top of
/// the head down; at the right, beside its top, the invoice's number and date as labels and values,
/// and below them, beside the rest of it, a ruled table of the client's address.
std::string InvoiceHead() {
  std::string content =
      Grid({47, 285}, {763, 728, 696, 668, 636}) + Text(58, 742, "LOGO Seller", 11, "F2") +
      Text(50, 716, "SELLER TRADE NAME", 8) + Text(50, 706, "THE SUPPLIER", 8) +
      Text(50, 684, "35 rue d'ici", 8) + Text(50, 674, "75018 PARIS", 8) +
      Text(50, 656, "EMAIL : me@seller.com", 8) + Text(50, 646, "GLN : 5874512", 8);
  content += Text(298, 751, "INVOICE No :", 10, "F2") + Text(298, 734, "Date :", 10, "F2") +
             Text(460, 750, "F20180027", 11, "F2") + Text(464, 734, "31/12/2018", 10);
  content += Grid({296, 547}, {727, 712, 692, 672, 636}) +
             Text(300, 716, "Address of the client", 9, "F2") + Text(305, 698, "THE CLIENT", 9) +
             Text(305, 678, "58 rue de la mer", 9) + Text(305, 660, "06000 NICE", 9);
  return content + Text(47, 592, "Below the head comes the body of the invoice.", 10);
}

TEST(Office, ShowsATableBesideTextThatComesBeforeItWhereThePdfDoes) {
  // The text beside the top of the seller's table stands before it in the flow: the table is
  // lifted over that text as well as over the line that keeps its room.
  const TempFolder folder;
  TinyPdf(InvoiceHead()).Save(folder.Path("head.pdf"));
  const Outcome outcome =
      CommandProcess(folder.Path(), {"head.pdf", "head.docx", "--quiet"}).Wait();
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  // Its own profile, so that it neither meets another instance nor needs a home or a display.
  ASSERT_TRUE(
      OutputOf({"soffice", "-env:UserInstallation=file://" + folder.Path("profile").string(),
                "--headless", "--norestore", "--convert-to", "pdf", "--outdir",
                folder.Path("printed").string(), folder.Path("head.docx").string()}))
      << "LibreOffice is missing; scripts/install-packages test installs it";

  const std::map<std::string, WordPlace> drawn = WordPlaces(folder.Path("head.pdf"));
  const std::map<std::string, WordPlace> printed = WordPlaces(folder.Path("printed/head.pdf"));
  for (const std::string word : {"LOGO", "EMAIL", "INVOICE", "client", "Below"}) {
    ASSERT_TRUE(drawn.contains(word) && printed.contains(word)) << word;
    EXPECT_NEAR(printed.at(word).top, drawn.at(word).top, 4) << word;
    EXPECT_NEAR(printed.at(word).left, drawn.at(word).left, 4) << word;
  }
}

}  // namespace
}  // namespace foliant::test
