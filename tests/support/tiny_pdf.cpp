/*
 * Assembles small PDF files as plain text. The Add methods for objects, streams, forms, images and
 * fonts end in AddObject, which appends one body to `objects_`; the position there fixes the
 * object's number, so a reference stays valid once given out. AddPage stores its page the same way
 * and also notes the reference in `pages_`. Bytes puts the catalog and page tree in front and
 * works out the cross-reference table from the finished text, without changing the builder. The
 * free functions at the end write operators and operands for page content.
 */
#include "support/tiny_pdf.h"

#include <array>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace foliant::test {
namespace {

/// Objects 1 and 2 are the catalog and the page tree.
constexpr size_t kFirstAddedObject = 3;

template <typename... Pieces>
std::string Join(const Pieces&... pieces) {
  // A stream of its own for each call keeps manipulators such as setfill from leaking into the
  // next one.
  std::ostringstream text;
  (text << ... << pieces);
  return text.str();
}

// The fonts get the names /F1 to /F5 by position. `moreFonts` lands inside the /Font dictionary,
// `others` beside it.
std::string Resources(std::string_view moreFonts, std::string_view others) {
  constexpr std::array kFonts{"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Times-Roman",
                              "Courier"};
  std::string fonts;
  for (size_t i = 0; i < kFonts.size(); ++i) {
    fonts += Join("/F", i + 1, " << /Type /Font /Subtype /Type1 /BaseFont /", kFonts[i],
                  " /Encoding /WinAnsiEncoding >>\n");
  }
  return Join("/Resources << /Font << ", fonts, moreFonts, " >> ", others, " >>\n");
}

}  // namespace

TinyPdf& TinyPdf::AddPage(TinyPage page) {
  // The content stream comes first because the page has to name it: in an empty builder the stream
  // becomes 3 0 R and the page 4 0 R.
  const std::string content = AddStream("", page.content);
  pages_.push_back(AddObject(Join("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ", page.width, " ",
                                  page.height, "] /Rotate ", page.rotation, " /Contents ", content,
                                  " /Annots [", page.annotations, "]\n",
                                  Resources(page.fonts, page.resources), page.entries, " >>")));
  return *this;
}

std::string TinyPdf::AddObject(std::string body) {
  // The number depends on how many objects there are, so it must be taken before the push.
  std::string reference = NextReference();
  objects_.push_back(std::move(body));
  return reference;
}

std::string TinyPdf::AddStream(std::string_view entries, std::string_view data) {
  // /Length counts the data alone, not the line break that is put before `endstream`.
  return AddObject(
      Join("<< ", entries, " /Length ", data.size(), " >>\nstream\n", data, "\nendstream"));
}

std::string TinyPdf::AddForm(std::string_view box, std::string_view content,
                             std::string_view resources, std::string_view entries) {
  return AddStream(
      Join("/Type /XObject /Subtype /Form /BBox [", box, "] ", Resources("", resources), entries),
      content);
}

std::string TinyPdf::AddImage(int width, int height, std::string_view hexPixels,
                              std::string_view entries) {
  // The closing ">" is the end marker of ASCIIHexDecode. It is part of the data, so /Length
  // includes it.
  return AddStream(
      Join("/Type /XObject /Subtype /Image /Width ", width, " /Height ", height,
           " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /ASCIIHexDecode ", entries),
      Join(hexPixels, ">"));
}

std::string TinyPdf::AddHebrewFont() {
  const std::string letters = AddStream(
      "",
      "begincmap 1 begincodespacerange <00> <FF> endcodespacerange 2 beginbfchar <41> <05D0> "
      "<42> <05D1> endbfchar endcmap");
  return AddObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode " + letters +
                   " >>");
}

std::string TinyPdf::AddCompositeFont(std::u32string_view characters, std::string_view encoding) {
  std::ostringstream map;
  map << std::hex << std::uppercase << std::setfill('0');
  for (size_t i = 0; i < characters.size(); ++i) {
    // The base and fill persist in the stream, but setw holds for one output and has to be
    // repeated. The first character, if it is U+3042, gives "<0001> <3042>". The count of mappings
    // is joined outside this stream and so stays decimal.
    map << '<' << std::setw(4) << i + 1 << "> <" << std::setw(4)
        << static_cast<uint32_t>(characters[i]) << "> ";
  }
  const std::string toUnicode =
      AddStream("", Join("begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange ",
                         characters.size(), " beginbfchar ", map.str(), "endbfchar endcmap"));
  return AddObject(
      Join("<< /Type /Font /Subtype /Type0 /BaseFont /Mincho /Encoding /", encoding, " /ToUnicode ",
           toUnicode,
           " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Mincho "
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 1000 "
           "/FontDescriptor << /Type /FontDescriptor /FontName /Mincho /Flags 4 "
           "/FontBBox [0 -120 1000 880] /ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 700 "
           "/StemV 80 >> >>] >>"));
}

// With nothing added yet, the result is "3 0 R", and "4 0 R" when one object is skipped.
std::string TinyPdf::NextReference(int skipped) const {
  return Join(kFirstAddedObject + objects_.size() + skipped, " 0 R");
}

TinyPdf& TinyPdf::AddToCatalog(std::string_view entries) {
  catalog_ += Join(" ", entries);
  return *this;
}

TinyPdf& TinyPdf::AddToTrailer(std::string_view entries) {
  trailer_ += Join(" ", entries);
  return *this;
}

std::string TinyPdf::Bytes() const {
  std::string kids;
  for (const std::string& page : pages_) kids += page + " ";
  // The order matters: /Root names object 1, while /Pages and each page's /Parent name object 2.
  std::vector<std::string> objects{
      Join("<< /Type /Catalog /Pages 2 0 R", catalog_, " >>"),
      Join("<< /Type /Pages /Count ", pages_.size(), " /Kids [", kids, "] >>")};
  objects.insert(objects.end(), objects_.begin(), objects_.end());

  std::string body = "%PDF-1.7\n";
  std::string offsets = "0000000000 65535 f \n";
  for (size_t i = 0; i < objects.size(); ++i) {
    // The offset must be noted before the object is appended. The first is 0000000009, the length
    // of the header line. An entry takes exactly 20 bytes, as the format demands, which is why a
    // space precedes the line break.
    offsets += Join(std::setfill('0'), std::setw(10), body.size(), " 00000 n \n");
    body += Join(i + 1, " 0 obj\n", objects[i], "\nendobj\n");
  }
  // One more than the objects, for the free entry 0 that opens the table.
  const size_t count = objects.size() + 1;
  // The table starts right behind the body, so the body's size is also the startxref value.
  return Join(body, "xref\n0 ", count, "\n", offsets, "trailer\n<< /Size ", count, " /Root 1 0 R",
              trailer_, " >>\nstartxref\n", body.size(), "\n%%EOF\n");
}

std::filesystem::path TinyPdf::Save(const std::filesystem::path& file) const {
  // The temporary stream closes at the end of this statement, so the file is complete when its
  // path is returned.
  std::ofstream(file, std::ios::binary) << Bytes();
  return file;
}

std::string Text(double x, double y, std::string_view text, double size, std::string_view font) {
  std::string escaped;
  for (const char character : text) {
    // Parentheses delimit a PDF string and the backslash escapes, so each needs a backslash: "a(b"
    // becomes "a\(b".
    if (character == '(' || character == ')' || character == '\\') escaped += '\\';
    escaped += character;
  }
  return Join("BT /", font, " ", size, " Tf ", x, " ", y, " Td (", escaped, ") Tj ET\n");
}

std::string CompositeCodes(std::u32string_view characters, std::u32string_view text) {
  std::ostringstream codes;
  codes << '<' << std::hex << std::uppercase << std::setfill('0');
  // The codes match those of AddCompositeFont: the character at index 0 is 0001. For a character
  // that is not in the font, find gives npos, and adding 1 wraps it to 0000, a code that the font
  // does not map.
  for (const char32_t character : text) codes << std::setw(4) << characters.find(character) + 1;
  codes << '>';
  return codes.str();
}

}  // namespace foliant::test
