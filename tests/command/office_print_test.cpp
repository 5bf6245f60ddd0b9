#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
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
/// and below them, beside the rest of it, a shorter ruled table of the client's address.
std::string InvoiceHead() {
  std::string content =
      Grid({47, 285}, {763, 728, 696, 668, 636}) + Text(58, 742, "LOGO Seller", 11, "F2") +
      Text(50, 716, "SELLER TRADE NAME", 8) + Text(50, 706, "THE SUPPLIER", 8) +
      Text(50, 684, "35 rue d'ici", 8) + Text(50, 674, "75018 PARIS", 8) +
      Text(50, 656, "EMAIL : me@seller.com", 8) + Text(50, 646, "GLN : 5874512", 8);
  content += Text(298, 751, "INVOICE No :", 10, "F2") + Text(298, 734, "Date :", 10, "F2") +
             Text(460, 750, "F20180027", 11, "F2") + Text(464, 734, "31/12/2018", 10);
  content += Grid({296, 547}, {727, 712, 692, 672}) +
             Text(300, 716, "Address of the client", 9, "F2") + Text(305, 698, "THE CLIENT", 9) +
             Text(305, 678, "58 rue de la mer", 9);
  return content +
         Text(47, 592, "Below the head comes the body of the invoice, across the whole page.", 10);
}

/// Rows of a statement under pale grey rules of a point, each drawn as the lower side of a frame:
/// an even-odd ring clipped to that side, which the package carries as a picture.
std::string PaleRules() {
  std::string content = Text(72, 720, "Rows with pale rules between them", 11);
  for (int row = 0; row < 4; ++row) {
    const std::string y = std::to_string(680 - 40 * row);
    content += "q 72 " + y + " 400 -1 re W n 0.85 g 72 " + y + " 400 -1 re 72 " + y +
               " 400 28 re f* Q\n" +
               Text(80, 690 - 40 * row, "Row " + std::to_string(row) + " of the statement", 10);
  }
  return content;
}

/// Converts a PDF to a DOCX in `folder` and has LibreOffice print that, as printed/NAME.pdf.
void Print(const TempFolder& folder, const TinyPdf& pdf, const std::string& name) {
  pdf.Save(folder.Path(name + ".pdf"));
  const Outcome outcome =
      CommandProcess(folder.Path(), {name + ".pdf", name + ".docx", "--quiet"}).Wait();
  ASSERT_EQ(outcome.exitCode, 0) << outcome.errors;
  // Its own profile, so that it neither meets another instance nor needs a home or a display.
  ASSERT_TRUE(
      OutputOf({"soffice", "-env:UserInstallation=file://" + folder.Path("profile").string(),
                "--headless", "--norestore", "--convert-to", "pdf", "--outdir",
                folder.Path("printed").string(), folder.Path(name + ".docx").string()}))
      << "LibreOffice is missing; scripts/install-packages test installs it";
}

/// A PDF's first page in grey, a byte to a pixel, row by row.
struct GreyPage {
  static constexpr double kPixelsPerPoint = 150.0 / 72;

  /// The darkest pixel of a rectangle given in points from the page's top left corner.
  int Darkest(double left, double top, double right, double bottom) const {
    int darkest = 255;
    for (auto y = static_cast<size_t>(top * kPixelsPerPoint); y < bottom * kPixelsPerPoint; ++y) {
      for (auto x = static_cast<size_t>(left * kPixelsPerPoint); x < right * kPixelsPerPoint; ++x) {
        darkest = std::min<int>(darkest, static_cast<unsigned char>(pixels.at(y * width + x)));
      }
    }
    return darkest;
  }

  size_t width = 0;
  size_t height = 0;
  std::string pixels;
};

GreyPage Rendered(const std::filesystem::path& pdf) {
  const std::filesystem::path root = pdf.parent_path() / pdf.stem();
  EXPECT_TRUE(
      OutputOf({"pdftoppm", "-r", "150", "-gray", "-singlefile", pdf.string(), root.string()}));
  std::ifstream file(root.string() + ".pgm", std::ios::binary);
  std::string magic;
  int depth = 0;
  GreyPage page;
  file >> magic >> page.width >> page.height >> depth;
  file.get();
  EXPECT_EQ(magic, "P5");
  page.pixels.assign(std::istreambuf_iterator<char>(file), {});
  EXPECT_EQ(page.pixels.size(), page.width * page.height);
  return page;
}

TEST(Office, ShowsATableBesideTextThatComesBeforeItWhereThePdfDoes) {
  // The text beside the top of the seller's table stands before it in the flow: the table is
  // lifted over that text as well as over the line that keeps its room. The lines that keep its
  // room end the taller column, and the body below starts where they end.
  const TempFolder folder;
  Print(folder, TinyPdf(InvoiceHead()), "head");
  const std::map<std::string, WordPlace> drawn = WordPlaces(folder.Path("head.pdf"));
  const std::map<std::string, WordPlace> printed = WordPlaces(folder.Path("printed/head.pdf"));
  for (const std::string word : {"LOGO", "EMAIL", "INVOICE", "client", "Below"}) {
    ASSERT_TRUE(drawn.contains(word) && printed.contains(word)) << word;
    EXPECT_NEAR(printed.at(word).top, drawn.at(word).top, 4) << word;
    EXPECT_NEAR(printed.at(word).left, drawn.at(word).left, 4) << word;
  }
}

TEST(Office, PrintsAPaleShapeThatBecomesAPictureNoDarkerAtItsEdges) {
  // A reader scales a picture's colours apart from its alpha: the colour of its clear pixels
  // runs into the edges of what it shows.
  const TempFolder folder;
  Print(folder, TinyPdf(PaleRules()), "rules");
  ASSERT_NE(OutputOf({"unzip", "-l", folder.Path("rules.docx").string()})
                .value_or("")
                .find("word/media/"),
            std::string::npos);
  const GreyPage page = Rendered(folder.Path("printed/rules.pdf"));
  constexpr int kRuleGrey = 217;
  constexpr int kAntialiasing = 5;
  for (int row = 0; row < 4; ++row) {
    const double rule = 792 - 680 + 40 * row;
    EXPECT_GE(page.Darkest(100, rule - 4, 440, rule + 5), kRuleGrey - kAntialiasing) << row;
  }
}

}  // namespace
}  // namespace foliant::test
