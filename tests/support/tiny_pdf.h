#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace foliant::test {

/// One page, in PDF syntax. Its resources always hold these fonts in the WinAnsi encoding: /F1
/// Helvetica, /F2 Helvetica-Bold, /F3 Helvetica-Oblique, /F4 Times-Roman and /F5 Courier.
struct TinyPage {
  std::string content;
  double width = 612;
  double height = 792;
  int rotation = 0;
  std::string fonts;        ///< More fonts: "/F9 7 0 R".
  std::string resources;    ///< More resources: "/XObject << /Im1 8 0 R >>".
  std::string annotations;  ///< The elements of /Annots: dictionaries or references.
  std::string entries;      ///< More entries of the page: "/CropBox [10 10 200 200]".
};

/// Builds a PDF from readable text: `TinyPdf(Text(72, 700, "Hello")).Save(file)`.
class TinyPdf {
 public:
  TinyPdf() = default;
  /// With one Letter page.
  explicit TinyPdf(std::string content) { AddPage({std::move(content)}); }

  TinyPdf& AddPage(TinyPage page);

  /// Each gives the reference to the new object, such as "7 0 R".
  std::string AddObject(std::string body);
  std::string AddStream(std::string_view entries, std::string_view data);
  /// A form with the standard fonts. `entries` may give a /Matrix or a /Group.
  std::string AddForm(std::string_view box, std::string_view content,
                      std::string_view resources = "", std::string_view entries = "");
  /// An RGB image, each pixel as six hexadecimal digits, the top row first.
  std::string AddImage(int width, int height, std::string_view hexPixels,
                       std::string_view entries = "");
  /// A Helvetica whose A and B are read as the Hebrew letters alef and bet, so that text in it
  /// reads from right to left.
  std::string AddHebrewFont();
  /// A composite font that the PDF only names, whose two-byte code n stands for the nth of
  /// `characters`, counting from 1, each an em wide. Its `encoding` says whether it writes from
  /// left to right, "Identity-H", or from top to bottom, "Identity-V".
  std::string AddCompositeFont(std::u32string_view characters, std::string_view encoding);
  /// The reference that the next object will get, for objects that refer to each other.
  std::string NextReference(int skipped = 0) const;

  TinyPdf& AddToCatalog(std::string_view entries);
  TinyPdf& AddToTrailer(std::string_view entries);

  std::string Bytes() const;
  /// Gives `file` back.
  std::filesystem::path Save(const std::filesystem::path& file) const;

 private:
  std::vector<std::string> objects_;  ///< All but the catalog and the page tree.
  std::vector<std::string> pages_;
  std::string catalog_;
  std::string trailer_;
};

/// The codes of `text` in a composite font of `characters`, as a string operand: "<00010002>".
std::string CompositeCodes(std::u32string_view characters, std::u32string_view text);

/// Content that shows one line of text, with its baseline starting at (x, y).
std::string Text(double x, double y, std::string_view text, double size = 12,
                 std::string_view font = "F1");

}  // namespace foliant::test
