#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <set>

#include "platform/unicode.h"
#include "standalone/fonts/truetype_writer.h"
#include "support/cff_program.h"
#include "support/host/convert.h"
#include "support/host/font_pdfs.h"
#include "utility/text/utf.h"

namespace foliant::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

constexpr uint16_t kRestrictedLicence = 0x0002;
constexpr uint16_t kPreviewAndPrint = 0x0004;
constexpr uint16_t kEditable = 0x0008;
constexpr uint16_t kEditableBitmapsOnly = 0x0208;

/// A subset TrueType font of one character, whose program is `program`, as wide as `width` says.
std::string AddTrueTypeFont(TinyPdf& pdf, const std::string& name, const std::string& program,
                            char character, int width, const std::string& more = "") {
  const std::string file = pdf.AddStream("/Filter /ASCIIHexDecode", HexOf(program));
  const std::string descriptor = pdf.AddObject(
      "<< /Type /FontDescriptor /FontName /" + name +
      " /Flags 32 /FontBBox [0 -200 500 800] /ItalicAngle 0 /Ascent 800 /Descent -200 "
      "/CapHeight 700 /StemV 80 /FontFile2 " +
      file + " >>");
  const std::string code = std::to_string(static_cast<int>(character));
  return pdf.AddObject("<< /Type /Font /Subtype /TrueType /BaseFont /" + name + " /FirstChar " +
                       code + " /LastChar " + code + " /Widths [" + std::to_string(width) +
                       "] /Encoding /WinAnsiEncoding /FontDescriptor " + descriptor + more + " >>");
}

/// A subset TrueType font of one character, as wide as `width` says, which its program is not.
std::string AddBoxFont(TinyPdf& pdf, const std::string& name, char character, int width,
                       uint16_t rights = 0, const std::string& more = "") {
  return AddTrueTypeFont(pdf, name,
                         BoxProgram(std::u32string(1, static_cast<char32_t>(character)), rights),
                         character, width, more);
}

/// A bare CFF program whose "A" is one cubic arch from (0, 0) to (400, 0), 225 units high.
std::string ArchProgram() {
  // 0 0 rmoveto, then 100 300 200 0 100 -300 rrcurveto, then endchar.
  const std::string arch("\x8b\x8b\x15\xef\xf7\xc0\xf7\x5c\x8b\xef\xfb\xc0\x08\x0e", 14);
  const std::string charStrings = CffIndex({"\x0e", arch});
  const std::string names = CffIndex({"Arch"});
  const std::string charset("\0\0\x22", 3);  // Glyph 1 is "A".
  constexpr size_t kTopDictSize = 23;
  const size_t charsetAt = 4 + names.size() + CffIndex({std::string(kTopDictSize, ' ')}).size() + 4;
  const size_t charStringsAt = charsetAt + charset.size();
  const size_t privateAt = charStringsAt + charStrings.size();
  const std::string top = CffNumber(static_cast<int32_t>(charsetAt)) + "\x0f" +
                          CffNumber(static_cast<int32_t>(charStringsAt)) + "\x11" + CffNumber(2) +
                          CffNumber(static_cast<int32_t>(privateAt)) + "\x12";
  return std::string("\1\0\4\1", 4) + names + CffIndex({top}) + std::string(4, '\0') + charset +
         charStrings + "\x8b\x14";
}

/// "A" and "B" from two subsets of one regular face, then "A" in its bold face.
TinyPdf TwoFacesInThreeSubsets(uint16_t rights = 0) {
  TinyPdf pdf;
  const std::string fonts = "/B1 " + AddBoxFont(pdf, "ABCDEF+Boxes", 'A', 600, rights) + " /B2 " +
                            AddBoxFont(pdf, "GHIJKL+Boxes", 'B', 650, rights) + " /B3 " +
                            AddBoxFont(pdf, "MNOPQR+Boxes,Bold", 'A', 700, rights);
  pdf.AddPage({.content = "BT /B1 20 Tf 100 700 Td (A) Tj /B2 20 Tf (B) Tj "
                          "/B3 20 Tf 0 -40 Td (A) Tj ET",
               .fonts = fonts});
  return pdf;
}

/// The program of a DOCX font part, its first 32 bytes restored with the key that the table gives.
std::string Deobfuscated(std::string part, std::string_view key) {
  std::string digits;
  for (const char c : key) {
    if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
  }
  for (size_t i = 0; i < 32; ++i) {
    const size_t byte = 15 - i % 16;
    part[i] = static_cast<char>(part[i] ^ std::stoi(digits.substr(2 * byte, 2), nullptr, 16));
  }
  return part;
}

/// Every font part of a document with the font table's style of it, such as "embedBold".
std::vector<std::pair<std::string, std::string>> DocumentPrograms(const PackageReader& package) {
  constexpr std::string_view kTable = "word/fontTable.xml";
  const XmlDocument table = package.Xml(kTable);
  std::vector<std::pair<std::string, std::string>> programs;
  for (const std::string style : {"embedRegular", "embedBold", "embedItalic", "embedBoldItalic"}) {
    const std::vector<std::string> ids = table.Values("//w:" + style + "/@r:id");
    const std::vector<std::string> keys = table.Values("//w:" + style + "/@w:fontKey");
    for (size_t i = 0; i < ids.size(); ++i) {
      programs.emplace_back(
          style, Deobfuscated(package.Content(package.Target(kTable, ids[i])), keys.at(i)));
    }
  }
  return programs;
}

/// The font parts of a document by the name and the style, such as "embedBold", under which its
/// font table lists them.
std::multimap<std::pair<std::string, std::string>, std::string> ProgramsByFace(
    const PackageReader& package) {
  constexpr std::string_view kTable = "word/fontTable.xml";
  const XmlDocument table = package.Xml(kTable);
  std::multimap<std::pair<std::string, std::string>, std::string> programs;
  const std::vector<std::string> names = table.Values("//w:font/@w:name");
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string font = "(//w:font)[" + std::to_string(i + 1) + "]/w:";
    for (const std::string style :
         {"embedRegular", "embedBold", "embedItalic", "embedBoldItalic"}) {
      const std::vector<std::string> ids = table.Values(font + style + "/@r:id");
      const std::vector<std::string> keys = table.Values(font + style + "/@w:fontKey");
      for (size_t k = 0; k < ids.size(); ++k) {
        programs.emplace(std::pair(names[i], style),
                         Deobfuscated(package.Content(package.Target(kTable, ids[k])), keys.at(k)));
      }
    }
  }
  return programs;
}

struct FreeType {
  FreeType() { FT_Init_FreeType(&library); }
  ~FreeType() { FT_Done_FreeType(library); }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;
  FT_Library library = nullptr;
};

/// A program as FreeType reads it, for as long as it lives; the face is null where it cannot.
class OpenedProgram {
 public:
  explicit OpenedProgram(const std::string& program) {
    if (FT_New_Memory_Face(freeType_.library, reinterpret_cast<const FT_Byte*>(program.data()),
                           static_cast<FT_Long>(program.size()), 0, &face_) != 0) {
      face_ = nullptr;
    }
  }
  ~OpenedProgram() {
    if (face_) FT_Done_Face(face_);
  }
  OpenedProgram(const OpenedProgram&) = delete;
  OpenedProgram& operator=(const OpenedProgram&) = delete;

  FT_Face Face() const { return face_; }

 private:
  FreeType freeType_;
  FT_Face face_ = nullptr;
};

/// What FreeType finds in a program: its names, and the advance of each character that it draws.
struct LoadedFace {
  std::string family;
  std::string style;
  std::map<char32_t, long> advances;
  /// Where the outline of each character ends on the right, in program units.
  std::map<char32_t, long> rightEdges;
  /// The advance down a vertical line and the room above the outline, where the program says.
  std::map<char32_t, std::pair<long, long>> upright;
};

/// Looks for `characters` only.
LoadedFace Load(const std::string& program, std::u32string_view characters = U"AB") {
  const FreeType freeType;
  FT_Face face = nullptr;
  const auto* bytes = reinterpret_cast<const FT_Byte*>(program.data());
  if (FT_New_Memory_Face(freeType.library, bytes, static_cast<FT_Long>(program.size()), 0, &face))
    return {};
  LoadedFace loaded{face->family_name, face->style_name, {}};
  for (const char32_t character : characters) {
    const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(character));
    if (glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) == 0 &&
        face->glyph->outline.n_points > 0) {
      loaded.advances[character] = face->glyph->advance.x;
      FT_BBox box;
      FT_Outline_Get_BBox(&face->glyph->outline, &box);
      loaded.rightEdges[character] = box.xMax;
    }
    if (glyph != 0 && FT_HAS_VERTICAL(face) &&
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_VERTICAL_LAYOUT) == 0) {
      const FT_Glyph_Metrics& metrics = face->glyph->metrics;
      loaded.upright[character] = {metrics.vertAdvance, metrics.vertBearingY};
    }
  }
  FT_Done_Face(face);
  return loaded;
}

/// The characters of the document's runs that the program a reader takes for the run does not
/// draw: the one that the font table lists under the run's face name and style, else under its
/// name as regular. Runs of a name that the table does not list are drawn from elsewhere.
std::u32string LackedCharacters(const PackageReader& package) {
  const auto programs = ProgramsByFace(package);
  const XmlDocument document = package.Xml("word/document.xml");
  std::u32string lacked;
  for (size_t i = 1; i <= document.Count("//w:r[w:t]"); ++i) {
    const std::string run = "(//w:r[w:t])[" + std::to_string(i) + "]";
    const std::vector<std::string> name = document.Values(run + "/w:rPr/w:rFonts/@w:ascii");
    if (name.empty()) continue;
    const bool bold = document.Count(run + "/w:rPr/w:b") > 0;
    const bool italic = document.Count(run + "/w:rPr/w:i") > 0;
    const std::string style = bold && italic ? "embedBoldItalic"
                              : bold         ? "embedBold"
                              : italic       ? "embedItalic"
                                             : "embedRegular";
    auto program = programs.find({name[0], style});
    if (program == programs.end()) program = programs.find({name[0], "embedRegular"});
    if (program == programs.end()) continue;
    std::u32string text;
    const std::u16string units = platform::ToUtf16(document.Text(run + "/w:t"));
    for (std::u16string_view rest = units; !rest.empty();) {
      const char32_t character = platform::TakeCodePoint(rest);
      if (character != U' ') text += character;
    }
    const LoadedFace face = Load(program->second, text);
    for (const char32_t character : text) {
      if (!face.advances.contains(character)) lacked += character;
    }
  }
  return lacked;
}

/// A reader finds one program by a face name and style.
void ExpectOneProgramForEachNameAndStyle(const PackageReader& document,
                                         const PackageReader& presentation, const char* what) {
  const auto programs = ProgramsByFace(document);
  for (const auto& [face, program] : programs)
    EXPECT_EQ(programs.count(face), 1U) << what << ": " << face.first << " " << face.second;
  EXPECT_THAT(document.Names("fonts/"), SizeIs(programs.size())) << what;
  EXPECT_EQ(LackedCharacters(document), U"") << what;

  const XmlDocument list = presentation.Xml("ppt/presentation.xml");
  const std::vector<std::string> names = list.Values("//p:embeddedFont/p:font/@typeface");
  EXPECT_EQ(std::set(names.begin(), names.end()).size(), names.size()) << what;
  for (const std::string style : {"regular", "bold", "italic", "boldItalic"}) {
    EXPECT_EQ(list.Count("//p:embeddedFont[count(p:" + style + ") > 1]"), 0U) << what;
  }
  EXPECT_THAT(presentation.Names("ppt/fonts/"), SizeIs(list.Count("//p:embeddedFont/p:*[@r:id]")))
      << what;
}

TEST(EmbeddedFonts, CarryEveryGlyphOfTheirFaceAtThePdfsWidths) {
  const PackageReader package = SoundPackage(TwoFacesInThreeSubsets(), Format::Docx);
  const std::vector programs = DocumentPrograms(package);
  ASSERT_THAT(programs, SizeIs(2));
  for (const auto& [style, program] : programs) {
    const LoadedFace face = Load(program);
    EXPECT_EQ(face.family, "Boxes");
    if (style == "embedBold") {
      EXPECT_EQ(face.style, "Bold");
      EXPECT_THAT(face.advances, ElementsAre(std::pair(U'A', 700)));
    } else {
      EXPECT_EQ(face.style, "Regular");
      EXPECT_THAT(face.advances, ElementsAre(std::pair(U'A', 600), std::pair(U'B', 650)));
    }
  }
  EXPECT_EQ(package.Xml("word/settings.xml").Count("//w:embedTrueTypeFonts"), 1U);
  const XmlDocument document = package.Xml("word/document.xml");
  EXPECT_THAT(document.Values("//w:r[normalize-space(w:t)]/w:rPr/w:rFonts/@w:ascii"),
              Each("Boxes"));
  EXPECT_EQ(document.Text("//w:r[w:rPr/w:b]/w:t"), "A");
}

TEST(EmbeddedFonts, TakeInTheSubsetsThatOnlyAnnotationsUse) {
  TinyPdf pdf;
  const std::string pageFont = AddBoxFont(pdf, "ABCDEF+Boxes", 'A', 600);
  const std::string stampFont = AddBoxFont(pdf, "GHIJKL+Boxes", 'B', 650);
  const std::string stamp =
      pdf.AddStream("/Type /XObject /Subtype /Form /BBox [0 0 100 30] /Resources << /Font << /B2 " +
                        stampFont + " >> >>",
                    "BT /B2 20 Tf 5 5 Td (B) Tj ET");
  pdf.AddPage(
      {.content = "BT /B1 20 Tf 100 700 Td (A) Tj ET",
       .fonts = "/B1 " + pageFont,
       .annotations = "<< /Subtype /Stamp /Rect [100 500 200 530] /AP << /N " + stamp + " >> >>"});
  const std::vector programs = DocumentPrograms(SoundPackage(pdf, Format::Docx));
  ASSERT_THAT(programs, SizeIs(1));
  EXPECT_THAT(Load(programs[0].second).advances,
              ElementsAre(std::pair(U'A', 600), std::pair(U'B', 650)));
}

TEST(EmbeddedFonts, GroupTheFacesOfANameInTheSchemasOrder) {
  const XmlDocument table =
      SoundPackage(TwoFacesInThreeSubsets(), Format::Docx).Xml("word/fontTable.xml");
  EXPECT_THAT(table.Values("//w:font/@w:name"), ElementsAre("Boxes"));
  EXPECT_EQ(table.Count("//w:font[w:embedBold]/w:embedRegular"), 1U);
  EXPECT_EQ(table.Count("//w:embedBold/following-sibling::w:embedRegular"), 0U);

  const XmlDocument presentation =
      SoundPackage(TwoFacesInThreeSubsets(), Format::Pptx).Xml("ppt/presentation.xml");
  EXPECT_EQ(presentation.Count("//p:embeddedFont"), 1U);
  EXPECT_EQ(presentation.Count("//p:embeddedFont[p:bold]/p:font"), 1U);
  EXPECT_EQ(presentation.Count("//p:bold/preceding-sibling::p:regular"), 1U);
  EXPECT_EQ(presentation.Count("//p:regular/preceding-sibling::p:bold"), 0U);
}

TEST(EmbeddedFonts, TravelAsOneProgramForEachNameAndStyle) {
  struct Case {
    const char* what;
    TinyPdf pdf;
  };
  // A plain face painted twice a hair apart stands in for itself bold, with thicker outlines than
  // its own, and a bold subset of the same name has outlines of its own.
  TinyPdf paintedTwice;
  paintedTwice.AddPage(
      {.content = "BT /B1 20 Tf 100 700 Td (A) Tj ET BT /B1 20 Tf 100.3 700 Td (A) Tj ET "
                  "BT /B3 20 Tf 100 660 Td (B) Tj ET",
       .fonts = "/B1 " + AddBoxFont(paintedTwice, "ABCDEF+Boxes", 'A', 600) + " /B3 " +
                AddBoxFont(paintedTwice, "MNOPQR+Boxes,Bold", 'B', 700)});
  const Case cases[] = {{"subsets of one face, and one of its bold face", TwoFacesInThreeSubsets()},
                        {"a bold face and a plain one made bold", paintedTwice}};
  for (const Case& test : cases) {
    ExpectOneProgramForEachNameAndStyle(SoundPackage(test.pdf, Format::Docx),
                                        SoundPackage(test.pdf, Format::Pptx), test.what);
  }
  // Each name keeps its regular and bold faces together.
  const PackageReader package = SoundPackage(paintedTwice, Format::Docx);
  EXPECT_THAT(package.Xml("word/fontTable.xml").Values("//w:font[w:embedBold]/@w:name"),
              ElementsAre("Boxes", "Boxes 2"));
}

TEST(EmbeddedFonts, TakeANameOfTheirOwnWhereTextOfAFontLeftOutTakesTheirs) {
  // A subset of one glyph of Times New Roman, and the whole text in the standard Times, which
  // the output does not carry and whose runs name its office twin.
  TinyPdf pdf;
  pdf.AddPage({.content = "BT /T1 20 Tf 100 700 Td (A) Tj /T2 20 Tf 0 -40 Td (Hello) Tj ET",
               .fonts = "/T1 " + AddBoxFont(pdf, "ABCDEF+TimesNewRomanPSMT", 'A', 600) +
                        " /T2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"});
  const PackageReader document = SoundPackage(pdf, Format::Docx);
  const PackageReader presentation = SoundPackage(pdf, Format::Pptx);
  ExpectOneProgramForEachNameAndStyle(document, presentation, "a subset beside its family");
  const XmlDocument text = document.Xml("word/document.xml");
  EXPECT_THAT(text.Values("//w:r[contains(w:t, 'Hello')]/w:rPr/w:rFonts/@w:ascii"),
              ElementsAre("Times New Roman"));
  EXPECT_THAT(text.Values("//w:r[contains(w:t, 'A')]/w:rPr/w:rFonts/@w:ascii"),
              ElementsAre("TimesNewRomanPSMT"));
  EXPECT_THAT(document.Xml("word/fontTable.xml").Values("//w:font[w:embedRegular]/@w:name"),
              ElementsAre("TimesNewRomanPSMT"));
  EXPECT_EQ(Load(DocumentPrograms(document).at(0).second).family, "TimesNewRomanPSMT");
  // A slide reader may draw every run in a face of its own system, which would find none by a
  // name of the subset's own: there all runs keep the family's.
  EXPECT_THAT(presentation.Xml("ppt/presentation.xml").Values("//p:font/@typeface"),
              ElementsAre("Times New Roman"));
  EXPECT_THAT(presentation.Xml("ppt/slides/slide.xml").Values("//a:r/a:rPr/a:latin/@typeface"),
              testing::AllOf(testing::Not(IsEmpty()), Each("Times New Roman")));
}

TEST(EmbeddedFonts, DrawTheCharactersThatTheTextWritesForTheirs) {
  // A hyphen that the PDF tells as a soft hyphen, which the text writes as a hyphen.
  TinyPdf pdf;
  const std::string toUnicode =
      pdf.AddStream("",
                    "begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
                    "1 beginbfchar <2D> <00AD> endbfchar endcmap");
  pdf.AddPage({.content = "BT /H2 20 Tf 100 700 Td (A) Tj /H1 20 Tf (-) Tj ET",
               .fonts = "/H1 " +
                        AddBoxFont(pdf, "ABCDEF+Boxes", '-', 300, 0, " /ToUnicode " + toUnicode) +
                        " /H2 " + AddBoxFont(pdf, "GHIJKL+Boxes", 'A', 600)});
  const PackageReader package = SoundPackage(pdf, Format::Docx);
  EXPECT_THAT(package.Xml("word/document.xml").Text("//w:t"), testing::HasSubstr("-"));
  EXPECT_EQ(LackedCharacters(package), U"");
}

TEST(EmbeddedFonts, TurnCubicOutlinesIntoCloseQuadraticOnes) {
  TinyPdf pdf;
  const std::string file =
      pdf.AddStream("/Subtype /Type1C /Filter /ASCIIHexDecode", HexOf(ArchProgram()));
  const std::string font = pdf.AddObject(
      "<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Arch /FirstChar 65 /LastChar 65 /Widths "
      "[600] /Encoding /WinAnsiEncoding /FontDescriptor << /Type /FontDescriptor /FontName "
      "/ABCDEF+Arch /Flags 32 /FontBBox [0 0 400 300] /ItalicAngle 0 /Ascent 800 /Descent -200 "
      "/CapHeight 700 /StemV 80 /FontFile3 " +
      file + " >> >>");
  pdf.AddPage({.content = "BT /A1 20 Tf 100 700 Td (A) Tj ET", .fonts = "/A1 " + font});
  const std::vector programs = DocumentPrograms(SoundPackage(pdf, Format::Docx));
  ASSERT_THAT(programs, SizeIs(1));

  const OpenedProgram opened(programs[0].second);
  FT_Face face = opened.Face();
  ASSERT_NE(face, nullptr);
  ASSERT_EQ(FT_Load_Char(face, 'A', FT_LOAD_NO_SCALE), 0);
  FT_Outline& outline = face->glyph->outline;
  FT_BBox box;
  FT_Outline_Get_BBox(&outline, &box);
  EXPECT_EQ(face->glyph->advance.x, 600);
  EXPECT_EQ(box.xMin, 0);
  EXPECT_EQ(box.xMax, 400);
  EXPECT_NEAR(static_cast<double>(box.yMax), 225, 1);
  EXPECT_TRUE(std::ranges::any_of(std::span(outline.tags, static_cast<size_t>(outline.n_points)),
                                  [](char tag) { return (tag & FT_CURVE_TAG_ON) == 0; }));
}

uint32_t LittleEndian(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  for (size_t k = 4; k-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes[at + k]);
  return value;
}

TEST(EmbeddedFonts, OfAPresentationHoldTheProgramsByteForByte) {
  const std::vector documentPrograms =
      DocumentPrograms(SoundPackage(TwoFacesInThreeSubsets(), Format::Docx));
  const PackageReader presentation = SoundPackage(TwoFacesInThreeSubsets(), Format::Pptx);
  const std::vector parts = presentation.Names("ppt/fonts/");
  ASSERT_THAT(parts, SizeIs(2));
  for (const std::string& name : parts) {
    const std::string& eot = presentation.Content(name);
    ASSERT_GT(eot.size(), 82U);
    EXPECT_EQ(LittleEndian(eot, 0), eot.size());
    const std::string program = eot.substr(eot.size() - LittleEndian(eot, 4));
    EXPECT_TRUE(std::ranges::any_of(documentPrograms,
                                    [&](const auto& entry) { return entry.second == program; }));
  }
}

TEST(EmbeddedFonts, AreLeftOutWhereThePdfHasNoneOrTheirLicenceForbidsIt) {
  // Readers refuse a font that a document may carry for preview and print only, or open the
  // document read-only, and what is written here is for editing.
  for (const TinyPdf& pdf :
       {TwoFacesInThreeSubsets(kRestrictedLicence), TwoFacesInThreeSubsets(kPreviewAndPrint),
        TwoFacesInThreeSubsets(kRestrictedLicence | kPreviewAndPrint),
        TwoFacesInThreeSubsets(kEditableBitmapsOnly),
        TinyPdf("BT /F1 20 Tf 100 700 Td (AB) Tj ET")}) {
    for (const Format format : {Format::Docx, Format::Pptx}) {
      const PackageReader package = SoundPackage(pdf, format);
      EXPECT_THAT(package.Names("fonts/"), IsEmpty());
      EXPECT_THAT(package.Names("ppt/fonts/"), IsEmpty());
      const std::string text = format == Format::Docx
                                   ? package.Xml("word/document.xml").Text("//w:t")
                                   : package.Xml("ppt/slides/slide.xml").Text("//a:t");
      EXPECT_THAT(text, testing::AllOf(testing::HasSubstr("A"), testing::HasSubstr("B")));
    }
    const PackageReader document = SoundPackage(pdf, Format::Docx);
    EXPECT_THAT(document.Xml("word/fontTable.xml").Values("//w:font/@w:name"),
                ElementsAre("Times New Roman"));
    EXPECT_EQ(document.Xml("word/settings.xml").Count("//w:embedTrueTypeFonts"), 0U);
  }
  // The runs of a font left out name its family.
  const XmlDocument document =
      SoundPackage(TwoFacesInThreeSubsets(kPreviewAndPrint), Format::Docx).Xml("word/document.xml");
  EXPECT_THAT(document.Values("//w:r[normalize-space(w:t)]/w:rPr/w:rFonts/@w:ascii"),
              testing::AllOf(testing::Not(IsEmpty()), Each("Boxes")));
}

TEST(EmbeddedFonts, AreCarriedWhereTheirLicenceLetsADocumentBeEdited) {
  // Where several licence bits are set, the least restrictive rules.
  for (const uint16_t rights : {kEditable, static_cast<uint16_t>(kEditable | kPreviewAndPrint),
                                static_cast<uint16_t>(kEditable | kRestrictedLicence)}) {
    EXPECT_THAT(DocumentPrograms(SoundPackage(TwoFacesInThreeSubsets(rights), Format::Docx)),
                SizeIs(2))
        << rights;
    EXPECT_THAT(SoundPackage(TwoFacesInThreeSubsets(rights), Format::Pptx).Names("ppt/fonts/"),
                SizeIs(2))
        << rights;
  }
}

TEST(EmbeddedFonts, ThatThePackageLeavesOutAreSpacedAsTheFaceThatStandsInForThem) {
  // An "m" 200 units wide, where the metric twin of Times New Roman draws it 778 units wide: the
  // word must be condensed to keep its width wherever that face draws it. A document's reader
  // condenses a character by no more than a sixth of its em, and the run's scale does the rest.
  TinyPdf pdf;
  pdf.AddPage({.content = "BT /B1 10 Tf 100 700 Td (mmmmmmmm) Tj ET",
               .fonts = "/B1 " + AddBoxFont(pdf, "ABCDEF+TimesNewRomanPSMT", 'm', 200)});
  struct Case {
    Format format;
    OptionValues options;
    bool condensed;
  };
  const Case cases[] = {{Format::Docx, {}, false},
                        {Format::Docx, {{"FontsEmbedMode", "1"}}, true},
                        {Format::Pptx, {}, false},
                        {Format::Pptx, {{"EmbedFonts", "false"}}, true}};
  for (const Case& test : cases) {
    const PackageReader package = SoundPackage(pdf, test.format, {.options = test.options});
    const bool isDocx = test.format == Format::Docx;
    const XmlDocument part = package.Xml(isDocx ? "word/document.xml" : "ppt/slides/slide.xml");
    // In points: the run's spacing after each character but the last.
    const std::string spacing =
        part.Text(isDocx ? "//w:r[contains(w:t, 'mmm')]/w:rPr/w:spacing/@w:val"
                         : "//a:r[contains(a:t, 'mmm')]/a:rPr/@spc");
    const double points = spacing.empty() ? 0 : std::stod(spacing) / (isDocx ? 20 : 100);
    const std::string scale =
        isDocx ? part.Text("//w:r[contains(w:t, 'mmm')]/w:rPr/w:w/@w:val") : std::string();
    const double share = scale.empty() ? 1 : std::stod(scale) / 100;
    const std::string what = std::string(isDocx ? "docx" : "pptx") +
                             (test.options.empty() ? "" : " " + test.options[0].first);
    // In points: the spacing that alone condenses the word to its width.
    const double closer = (16 - 8 * 7.78) / 7;
    if (test.condensed && isDocx) {
      EXPECT_NEAR(8 * 7.78 * share + 8 * points, 8 * (7.78 + closer), 8 * 0.3) << what;
      EXPECT_GE(points, -10.0 / 6) << what;
    } else if (test.condensed) {
      EXPECT_NEAR(points, closer, 0.3) << what;
    } else {
      EXPECT_EQ(points, 0) << what;
      EXPECT_EQ(share, 1) << what;
    }
  }
}

/// /FirstChar, /LastChar and /Widths with the given widths, 0 for every other code between.
std::string Widths(int first, const std::map<int, int>& widths) {
  const int last = widths.rbegin()->first;
  std::string list;
  for (int code = first; code <= last; ++code) {
    const auto width = widths.find(code);
    list += std::to_string(width == widths.end() ? 0 : width->second) + " ";
  }
  return "/FirstChar " + std::to_string(first) + " /LastChar " + std::to_string(last) +
         " /Widths [" + list + "]";
}

/// A Type 1 font whose program is `cff`, with more entries of the font and of its descriptor.
std::string AddCffFont(TinyPdf& pdf, const std::string& name, const CffFont& cff,
                       const std::string& entries,
                       const std::string& descriptor = "/Flags 32 /ItalicAngle 0") {
  const std::string file =
      pdf.AddStream("/Subtype /Type1C /Filter /ASCIIHexDecode", HexOf(CffProgram(cff)));
  return pdf.AddObject("<< /Type /Font /Subtype /Type1 /BaseFont /" + name + " " + entries +
                       " /FontDescriptor << /Type /FontDescriptor /FontName /" + name + " " +
                       descriptor +
                       " /FontBBox [0 0 1000 700] /Ascent 800 /Descent -200 /CapHeight 700 "
                       "/StemV 80 /FontFile3 " +
                       file + " >> >>");
}

/// A subset as producers write them: its glyphs numbered from 1 by its own encoding.
CffFont NumberedSubset(std::vector<CffGlyph> glyphs) {
  CffFont font{.glyphs = std::move(glyphs)};
  for (size_t i = 0; i < font.glyphs.size(); ++i) font.codes.push_back(static_cast<uint8_t>(i + 1));
  return font;
}

TEST(EmbeddedFonts, DrawACharacterByTheGlyphThatShowsItWhereAnotherSubsetShowsNothing) {
  // Two subsets of one font that number their codes in the order of first use: the first draws
  // the code of "#" as a space, the second as a box.
  TinyPdf pdf;
  const std::string blank = standalone::WriteTrueType(
      {.family = "Boxes", .ascent = 800, .descent = -200}, {{U'#', {{}, 250}}});
  const std::string fonts = "/B1 " + AddTrueTypeFont(pdf, "ABCDEF+Boxes", blank, '#', 250) +
                            " /B2 " + AddBoxFont(pdf, "GHIJKL+Boxes", '#', 500);
  pdf.AddPage(
      {.content = "BT /B1 20 Tf 100 700 Td (#) Tj /B2 20 Tf 0 -40 Td (#) Tj ET", .fonts = fonts});
  const PackageReader package = SoundPackage(pdf, Format::Docx);
  const std::vector programs = DocumentPrograms(package);
  ASSERT_THAT(programs, SizeIs(1));
  EXPECT_THAT(Load(programs[0].second, U"#").advances, ElementsAre(std::pair(U'#', 500)));
  EXPECT_EQ(LackedCharacters(package), U"");
}

/// A subset TrueType font whose "A" is kept without an outline and whose "a" is a box, and whose
/// /ToUnicode map tells "a" of both their codes, as several codes of a character may draw it.
std::string AddFontOfTwoCodesForOneCharacter(TinyPdf& pdf) {
  const std::map<char32_t, standalone::OutlineGlyph> glyphs = {
      {U'A', {{}, 500}}, {U'a', {{{{0, 0}, {400, 0}, {400, 500}, {0, 500}}}, 500}}};
  const std::string file = pdf.AddStream(
      "/Filter /ASCIIHexDecode", HexOf(standalone::WriteTrueType(
                                     {.family = "Boxes", .ascent = 800, .descent = -200}, glyphs)));
  const std::string map = pdf.AddStream("",
                                        "begincmap 1 begincodespacerange <00> <FF> "
                                        "endcodespacerange 2 beginbfchar <41> <0061> <61> <0061> "
                                        "endbfchar endcmap");
  return pdf.AddObject(
      "<< /Type /Font /Subtype /TrueType /BaseFont /ABCDEF+Boxes " +
      Widths(65, {{65, 500}, {97, 500}}) + " /Encoding /WinAnsiEncoding /ToUnicode " + map +
      " /FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+Boxes /Flags 32 "
      "/FontBBox [0 -200 500 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 "
      "/StemV 80 /FontFile2 " +
      file + " >> >>");
}

TEST(EmbeddedFonts, DrawEachCharacterOfARunFromTheProgramThatItNames) {
  // "a" in a subset, and a character that the page draws in it that its codes do not give the
  // glyph drawn. `apart`: the program cannot draw it, and the run goes by a name of its own.
  struct Case {
    const char* what;
    std::string content;
    std::string character;
    bool apart;
  };
  const std::string paren = "/Span << /ActualText (\\() >> BDC (\\() Tj EMC";
  const Case cases[] = {
      {"an ActualText over a glyph that the map tells a private character of",
       "BT /S1 20 Tf 100 700 Td (a) Tj " + paren + " ET", "(", false},
      {"the same on a page after the program is built", "BT /S1 20 Tf 100 700 Td (a) Tj ET", "(",
       true},
      {"an ActualText over a glyph that shows nothing",
       "BT /S1 20 Tf 100 700 Td (a) Tj /Span << /ActualText <FEFF2610> >> BDC (\\037) Tj EMC ET",
       "\u2610", true},
      {"one of two codes of a character, whose glyph the subset keeps without an outline",
       "BT /S2 20 Tf 100 700 Td (a) Tj ET", "a", false},
  };
  for (const Case& test : cases) {
    TinyPdf pdf;
    const std::string map = pdf.AddStream("",
                                          "begincmap 1 begincodespacerange <00> <FF> "
                                          "endcodespacerange 2 beginbfchar <28> <E081> <61> <0061> "
                                          "endbfchar endcmap");
    const std::string fonts =
        "/S1 " +
        AddCffFont(pdf, "ABCDEF+Boxes",
                   {.glyphs = {{"a", 556}, {"parenleft", 300}}, .codes = {97, 40}},
                   Widths(31, {{31, 212}, {40, 300}, {97, 556}}) +
                       " /Encoding << /Differences [31 /.notdef] >> /ToUnicode " + map) +
        " /S2 " + AddFontOfTwoCodesForOneCharacter(pdf);
    pdf.AddPage({.content = test.content, .fonts = fonts});
    if (std::string_view(test.what).starts_with("the same"))
      pdf.AddPage({.content = "BT /S1 20 Tf 100 700 Td " + paren + " ET", .fonts = fonts});
    const PackageReader package = SoundPackage(pdf, Format::Docx);
    EXPECT_EQ(LackedCharacters(package), U"") << test.what;
    const XmlDocument document = package.Xml("word/document.xml");
    const std::vector<std::string> names =
        document.Values("//w:r[contains(w:t, '" + test.character + "')]/w:rPr/w:rFonts/@w:ascii");
    ASSERT_THAT(names, SizeIs(1)) << test.what;
    EXPECT_EQ(names[0] != "Boxes", test.apart) << test.what << ": " << names[0];
    if (test.apart) {
      EXPECT_THAT(package.Xml("word/fontTable.xml").Values("//w:font[w:embedRegular]/@w:name"),
                  Not(testing::Contains(names[0])))
          << test.what;
    }
  }
}

TEST(EmbeddedFonts, TakeEachCharactersWidthFromACodeThatThePdfShows) {
  // Both subsets have "a" and "b"; the PDF shows "a" by the first and "b" by the second. Their
  // own encodings put the glyphs at codes 1 and 2, which WinAnsi leaves unnamed and which lie
  // below /FirstChar, so the PDF gives them no width.
  const CffFont subset = NumberedSubset({{"a", 556}, {"b", 600}});
  TinyPdf pdf;
  const std::string fonts = "/S1 " +
                            AddCffFont(pdf, "ABCDEF+Boxes", subset,
                                       Widths(32, {{97, 556}}) + " /Encoding /WinAnsiEncoding") +
                            " /S2 " +
                            AddCffFont(pdf, "GHIJKL+Boxes", subset,
                                       Widths(32, {{98, 600}}) + " /Encoding /WinAnsiEncoding");
  pdf.AddPage({.content = "BT /S1 20 Tf 100 700 Td (a) Tj /S2 20 Tf (b) Tj ET", .fonts = fonts});
  const std::vector programs = DocumentPrograms(SoundPackage(pdf, Format::Docx));
  ASSERT_THAT(programs, SizeIs(1));
  for (const auto& [style, program] : programs) {
    EXPECT_EQ(style, "embedRegular");
    EXPECT_THAT(Load(program, U"ab").advances,
                ElementsAre(std::pair(U'a', 556), std::pair(U'b', 600)));
  }
}

TEST(EmbeddedFonts, TakeTheWidthOfTheCodeThatAgreesWithTheProgramWhereFillersDrawItToo) {
  // The PDF gives every code from 1 a width, 500 where no text shows it, and names "i" and "m" at
  // their letters' codes. The program's own encoding draws them by codes 1 and 2 too, which come
  // first; the text is set at the program's widths.
  const CffFont subset = NumberedSubset({{"i", 310}, {"m", 946}});
  TinyPdf pdf;
  const std::string font = AddCffFont(pdf, "ABCDEF+Boxes", subset,
                                      Widths(1, {{1, 500}, {2, 500}, {105, 310}, {109, 946}}) +
                                          " /Encoding << /Differences [105 /i 109 /m] >>");
  pdf.AddPage({.content = "BT /S1 20 Tf 100 700 Td (im) Tj ET", .fonts = "/S1 " + font});
  const std::vector programs = DocumentPrograms(SoundPackage(pdf, Format::Docx));
  ASSERT_THAT(programs, SizeIs(1));
  EXPECT_THAT(Load(programs[0].second, U"im").advances,
              ElementsAre(std::pair(U'i', 310), std::pair(U'm', 946)));
}

TEST(EmbeddedFonts, LeaveOutTheGlyphsThatStandInForOnesThatASubsetLacks) {
  // The encoding names "exclam" at code 33, which the subset lacks; its own encoding has "b"
  // there, which the engine draws in its place.
  CffFont subset{.glyphs = {{"a", 556}, {"b", 600}}, .codes = {97, 33}};
  TinyPdf pdf;
  const std::string font =
      AddCffFont(pdf, "ABCDEF+Boxes", subset,
                 Widths(32, {{33, 600}, {97, 556}}) + " /Encoding << /Differences [33 /exclam] >>");
  pdf.AddPage({.content = "BT /S1 20 Tf 100 700 Td (a!) Tj ET", .fonts = "/S1 " + font});
  const PackageReader package = SoundPackage(pdf, Format::Docx);
  const std::vector programs = DocumentPrograms(package);
  ASSERT_THAT(programs, SizeIs(1));
  EXPECT_THAT(Load(programs[0].second, U"ab!").advances,
              ElementsAre(std::pair(U'a', 556), std::pair(U'b', 600)));
  // The text is what the page shows, in the face that shows it.
  EXPECT_EQ(package.Xml("word/document.xml").Text("//w:r[w:rPr/w:rFonts/@w:ascii='Boxes']/w:t"),
            "ab");
}

TEST(EmbeddedFonts, DrawEachCharacterByItsOwnGlyphWhereCapitalsStandForIt) {
  // Text set in capitals: the /ToUnicode map tells "v" for the code of "V" as for that of "v".
  // The program's "v" is narrower and slanted, so that its outline ends at 650, that of "V" at
  // 750. The characters of the face are read from the capitals' subset first.
  const std::string toUnicode =
      "begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
      "2 beginbfchar <56> <0076> <76> <0076> endbfchar endcmap";
  struct Case {
    const char* what;
    std::string content;
    /// Of the second subset: none, or one of "v" alone.
    bool lowercaseSubset;
  };
  const Case cases[] = {
      {"both from one subset", "/S1 20 Tf (Vv) Tj", false},
      {"the capital from one subset, the letter from another", "/S1 20 Tf (V) Tj /S2 20 Tf (v) Tj",
       true},
  };
  for (const Case& test : cases) {
    TinyPdf pdf;
    const CffFont capitals{.glyphs = {{"V", 800}, {"v", 600, 100}}};
    const CffFont lowercase{.glyphs = {{"v", 600, 100}}};
    std::string fonts = "/S1 " + AddCffFont(pdf, "ABCDEF+Boxes", capitals,
                                            Widths(32, {{0x56, 800}, {0x76, 600}}) +
                                                " /Encoding /WinAnsiEncoding /ToUnicode " +
                                                pdf.AddStream("", toUnicode));
    if (test.lowercaseSubset) {
      fonts += " /S2 " + AddCffFont(pdf, "GHIJKL+Boxes", lowercase,
                                    Widths(32, {{0x76, 600}}) + " /Encoding /WinAnsiEncoding");
    }
    pdf.AddPage({.content = "BT 100 700 Td " + test.content + " ET", .fonts = fonts});
    const PackageReader package = SoundPackage(pdf, Format::Docx);
    EXPECT_EQ(package.Xml("word/document.xml").Text("//w:t[. != ' ']"), "vv") << test.what;
    const std::vector programs = DocumentPrograms(package);
    ASSERT_THAT(programs, Not(IsEmpty())) << test.what;
    for (const auto& [style, program] : programs) {
      const LoadedFace face = Load(program, U"v");
      EXPECT_THAT(face.rightEdges, ElementsAre(std::pair(U'v', 650))) << test.what;
      EXPECT_THAT(face.advances, ElementsAre(std::pair(U'v', 600))) << test.what;
    }
  }
}

TEST(EmbeddedFonts, DrawEachFontOfAFamilyFromItsOwnProgram) {
  // Two fonts whose names tell one family, and whose "v" differ: the second one's ends at 650,
  // the first one's at 550. In one program, the first one's would stand for both.
  TinyPdf pdf;
  const std::string entries = Widths(32, {{0x76, 600}}) + " /Encoding /WinAnsiEncoding";
  const std::string fonts =
      "/S1 " + AddCffFont(pdf, "ABCDEF+Corp-Serif", {.glyphs = {{"v", 600}}}, entries) + " /S2 " +
      AddCffFont(pdf, "GHIJKL+Corp-Sans", {.glyphs = {{"v", 600, 100}}}, entries);
  pdf.AddPage({.content = "BT 100 700 Td /S1 20 Tf (v) Tj /S2 20 Tf (v) Tj ET", .fonts = fonts});
  const PackageReader package = SoundPackage(pdf, Format::Docx);
  constexpr std::string_view kTable = "word/fontTable.xml";
  const XmlDocument table = package.Xml(kTable);
  const std::vector<std::string> names = table.Values("//w:font[w:embedRegular]/@w:name");
  const std::vector<std::string> ids = table.Values("//w:font/w:embedRegular/@r:id");
  const std::vector<std::string> keys = table.Values("//w:font/w:embedRegular/@w:fontKey");
  ASSERT_THAT(names, SizeIs(2));
  std::map<std::string, long> edges;
  for (size_t i = 0; i < names.size(); ++i) {
    const LoadedFace face =
        Load(Deobfuscated(package.Content(package.Target(kTable, ids.at(i))), keys.at(i)), U"v");
    edges[names[i]] = face.rightEdges.at(U'v');
  }
  const std::vector<std::string> runs =
      package.Xml("word/document.xml")
          .Values("//w:r[normalize-space(w:t)]/w:rPr/w:rFonts/@w:ascii");
  ASSERT_THAT(runs, SizeIs(2));
  EXPECT_EQ(edges.at(runs[0]), 550);
  EXPECT_EQ(edges.at(runs[1]), 650);
}

TEST(EmbeddedFonts, AreItalicWhenThePdfDescribesThemSo) {
  struct Case {
    const char* what;
    std::string name;
    std::string descriptor;
    bool italic;
  };
  // Every program says that it slants by 12 degrees, while its boxes stand upright.
  const Case cases[] = {
      {"upright by its descriptor", "ABCDEF+Boxes", "/Flags 32 /ItalicAngle 0", false},
      {"slanted by its descriptor's flags", "ABCDEF+Boxes", "/Flags 96 /ItalicAngle 0", true},
      {"slanted by its descriptor's angle", "ABCDEF+Boxes", "/Flags 32 /ItalicAngle -12", true},
      {"slanted by its name", "ABCDEF+Boxes-Italic", "/Flags 32 /ItalicAngle 0", true},
  };
  for (const Case& test : cases) {
    TinyPdf pdf;
    const std::string font =
        AddCffFont(pdf, test.name, {.glyphs = {{"a", 556}}, .italicAngle = -12},
                   Widths(97, {{97, 556}}) + " /Encoding /WinAnsiEncoding", test.descriptor);
    pdf.AddPage({.content = "BT /S1 20 Tf 100 700 Td (a) Tj ET", .fonts = "/S1 " + font});
    const PackageReader package = SoundPackage(pdf, Format::Docx);
    const std::vector programs = DocumentPrograms(package);
    ASSERT_THAT(programs, SizeIs(1)) << test.what;
    EXPECT_EQ(programs[0].first, test.italic ? "embedItalic" : "embedRegular") << test.what;
    EXPECT_EQ(Load(programs[0].second, U"a").style, test.italic ? "Italic" : "Regular")
        << test.what;
    EXPECT_EQ(package.Xml("word/document.xml").Count("//w:r[w:t]/w:rPr/w:i"), test.italic ? 1U : 0U)
        << test.what;
  }
}

TEST(EmbeddedFonts, KeepTheCodesOfASymbolFontThatThePdfTellsAsControls) {
  // A check box that the PDF tells as U+0084, the code that the symbol font draws it by, and an
  // ActualText of the same over a space.
  const std::string toUnicode =
      "begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
      "1 beginbfchar <84> <0084> endbfchar endcmap";
  TinyPdf pdf;
  const std::string map = pdf.AddStream("", toUnicode);
  const std::string font =
      AddCffFont(pdf, "ABCDEF+Checks", {.glyphs = {{"box", 800}}, .codes = {0x84}},
                 Widths(0x84, {{0x84, 800}}) + " /ToUnicode " + map, "/Flags 4 /ItalicAngle 0");
  pdf.AddPage({.content = "BT /F1 20 Tf 100 700 Td /Span << /ActualText <FEFF0084> >> BDC ( ) Tj "
                          "EMC /S1 20 Tf (\\204) Tj ET",
               .fonts = "/S1 " + font});
  const PackageReader package = SoundPackage(pdf, Format::Docx);
  const XmlDocument document = package.Xml("word/document.xml");
  const std::string text = document.Text("//w:t");
  EXPECT_THAT(text, testing::Not(testing::HasSubstr("\xEF\xBF\xBD"))) << "U+FFFD";
  EXPECT_EQ(document.Text("//w:r[w:rPr/w:rFonts/@w:ascii='Checks']/w:t"), "\xEF\x82\x84");
  const std::vector programs = DocumentPrograms(package);
  ASSERT_THAT(programs, SizeIs(1));
  // Readers look a symbol font's characters up by the code as well.
  EXPECT_THAT(Load(programs[0].second, U"\u0084\uF084").advances,
              ElementsAre(std::pair(U'\u0084', 800), std::pair(U'\uF084', 800)));
}

TEST(EmbeddedFonts, DrawTheBulletsOfASymbolFaceThatThePdfTellsAsLetters) {
  // The text is what the glyph draws, whether the output carries the face or not, and a carried
  // face draws it by its own glyph. A face of symbols whose layout is not known draws its glyph by
  // its code in the private-use range, as its program maps it.
  struct Case {
    const char* what;
    BulletFace bullets;
    char32_t drawn;
    OptionValues options;
  };
  const Case cases[] = {
      {"a round bullet of Wingdings", {.face = "Wingdings-Regular", .code = 'l'}, U'\u25CF'},
      {"the same, not to be embedded",
       {.face = "Wingdings-Regular", .code = 'l'},
       U'\u25CF',
       {{"FontsEmbedMode", "1"}}},
      {"the same, whose licence keeps it out",
       {.face = "Wingdings-Regular", .code = 'l', .rights = kPreviewAndPrint},
       U'\u25CF'},
      {"a check of ZapfDingbats", {.face = "ZapfDingbats", .code = '4'}, U'\u2714'},
      {"a face that tells nothing of its glyphs", {.face = "Boxes", .code = 'l'}, U'l'},
      {"a face of symbols of no known layout",
       {.face = "Bullets", .code = '!', .declaresSymbols = true},
       U'\uF021'},
      {"the same, with no encoding",
       {.face = "Bullets", .code = '!', .declaresSymbols = true, .encoding = ""},
       U'\uF021'},
      {"a face of symbols whose layout is known",
       {.face = "Symbol", .code = '\xB7', .declaresSymbols = true},
       U'\u2022'},
  };
  for (const Case& test : cases) {
    const PackageReader package =
        SoundPackage(BulletedList(test.bullets), Format::Docx, {.options = test.options});
    std::string text = package.Xml("word/document.xml").Text("//w:t");
    std::erase(text, ' ');
    const std::string drawn = platform::EncodeUtf8(test.drawn);
    EXPECT_EQ(text, drawn + "First" + drawn + "Second") << test.what;
    const std::vector programs = DocumentPrograms(package);
    if (!test.options.empty() || test.bullets.rights != 0) {
      EXPECT_THAT(programs, IsEmpty()) << test.what;
      continue;
    }
    ASSERT_THAT(programs, SizeIs(1)) << test.what;
    EXPECT_THAT(Load(programs[0].second, std::u32string(1, test.drawn)).advances,
                ElementsAre(std::pair(test.drawn, 500)))
        << test.what;
  }
}

TEST(EmbeddedFonts, LeftOutGiveTheMarksOfASymbolFaceThatKeepTheirCodes) {
  // A round bullet of Wingdings that the PDF tells as nothing keeps its code, U+F06C, which a
  // reader finds in the face that the document carries, and else in none.
  TinyPdf pdf;
  const std::string map =
      pdf.AddStream("",
                    "begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
                    "1 beginbfchar <6C> <0000> endbfchar endcmap");
  const std::string font =
      AddCffFont(pdf, "ABCDEF+Wingdings", {.glyphs = {{"a71", 750}}, .codes = {0x6C}},
                 Widths(0x6C, {{0x6C, 750}}) + " /ToUnicode " + map, "/Flags 4 /ItalicAngle 0");
  pdf.AddPage({.content = "BT /S1 12 Tf 72 700 Td (l) Tj ET", .fonts = "/S1 " + font});
  EXPECT_EQ(SoundPackage(pdf, Format::Docx).Xml("word/document.xml").Text("//w:t[. != ' ']"),
            "\uF06C");
  EXPECT_EQ(SoundPackage(pdf, Format::Docx, {.options = {{"FontsEmbedMode", "1"}}})
                .Xml("word/document.xml")
                .Text("//w:t[. != ' ']"),
            "\u25CF");
  EXPECT_EQ(SoundPackage(pdf, Format::Pptx, {.options = {{"EmbedFonts", "false"}}})
                .Xml("ppt/slides/slide.xml")
                .Text("//a:t[. != ' ']"),
            "\u25CF");
}

/// A page that writes the syllable U+AC00 twice in a composite font whose CID 1 it is, a box a
/// whole em wide. The font has the base name and character collection given, and its program the
/// family.
TinyPdf SyllablePage(const std::string& baseFont = "ABCDEF+Boxes",
                     const std::string& ordering = "Identity",
                     const std::string& programFamily = "Boxes") {
  const std::string program = standalone::WriteTrueType(
      {.family = programFamily, .ascent = 800, .descent = -200},
      {{U'\uAC00', {{{{50, 0}, {950, 0}, {950, 700}, {50, 700}}}, 1000}}});
  TinyPdf pdf;
  const std::string file = pdf.AddStream("/Filter /ASCIIHexDecode", HexOf(program));
  const std::string toUnicode =
      pdf.AddStream("",
                    "begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange "
                    "1 beginbfchar <0001> <AC00> endbfchar endcmap");
  const std::string font = pdf.AddObject(
      "<< /Type /Font /Subtype /Type0 /BaseFont /" + baseFont +
      " /Encoding /Identity-H /ToUnicode " + toUnicode +
      " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + baseFont +
      " /CIDSystemInfo << /Registry (Adobe) /Ordering (" + ordering +
      ") /Supplement 0 >> /CIDToGIDMap /Identity /W [1 [1000]] /FontDescriptor << /Type "
      "/FontDescriptor /FontName /" +
      baseFont +
      " /Flags 4 /FontBBox [0 -200 1000 800] /ItalicAngle 0 /Ascent 800 /Descent -200 "
      "/CapHeight 700 /StemV 80 /FontFile2 " +
      file + " >> >>] >>");
  pdf.AddPage({.content = "BT /K1 20 Tf 100 700 Td <00010001> Tj ET", .fonts = "/K1 " + font});
  return pdf;
}

TEST(EmbeddedFonts, DrawEastAsianTextToo) {
  const TinyPdf pdf = SyllablePage();
  const PackageReader package = SoundPackage(pdf, Format::Docx);
  const XmlDocument document = package.Xml("word/document.xml");
  // Readers draw Hangul and CJK in the face that w:eastAsia names, and else in a default one.
  const std::string run = "//w:r[contains(w:t, '\xEA\xB0\x80')]/w:rPr/w:rFonts";
  EXPECT_THAT(document.Values(run + "/@w:eastAsia"), ElementsAre("Boxes"));
  EXPECT_THAT(document.Values(run + "/@w:ascii"), ElementsAre("Boxes"));
  const std::vector programs = DocumentPrograms(package);
  ASSERT_THAT(programs, SizeIs(1));
  const LoadedFace face = Load(programs[0].second, U"\uAC00");
  EXPECT_THAT(face.advances, ElementsAre(std::pair(U'\uAC00', 1000)));
  // Set in vertical lines, it stands in an em whose top the ascent puts 100 units above the box.
  EXPECT_THAT(face.upright, ElementsAre(std::pair(U'\uAC00', std::pair(1000L, 100L))));
}

TEST(EmbeddedFonts, AreNamedAsTheLegacyCodePageOfTheirNameSpellsIt) {
  // A composite font whose name is written in the bytes of an East Asian code page, which the
  // font's character collection or its program's own names tell.
  struct Case {
    const char* what;
    std::string baseFont;
    std::string ordering;
    std::string programFamily;
    std::string name;
  };
  const Case cases[] = {
      {"GBK, by the collection", "#CB#CE#CC#E5", "GB1", "SimSun", "\u5B8B\u4F53"},
      // The same bytes read as GBK too, but the program names itself in Japanese.
      {"Shift-JIS, by the program", "#82l#82r#20#96#BE#92#A9", "Identity",
       "\uFF2D\uFF33 \u660E\u671D", "\uFF2D\uFF33 \u660E\u671D"},
      {"no code page, so the program's family", "#FF#FF", "Identity", "Boxes", "Boxes"},
  };
  for (const Case& test : cases) {
    const TinyPdf pdf = SyllablePage("ABCDEF+" + test.baseFont, test.ordering, test.programFamily);
    const PackageReader package = SoundPackage(pdf, Format::Docx);
    EXPECT_THAT(package.Xml("word/fontTable.xml").Values("//w:font/@w:name"),
                ElementsAre(test.name))
        << test.what;
    EXPECT_THAT(package.Xml("word/document.xml")
                    .Values("//w:r[normalize-space(w:t)]/w:rPr/w:rFonts/@w:ascii"),
                testing::AllOf(testing::Not(IsEmpty()), Each(test.name)))
        << test.what;
    // Where the package leaves the font out, its runs name the same face.
    const PackageReader bare =
        SoundPackage(pdf, Format::Docx, {.options = {{"FontsEmbedMode", "1"}}});
    EXPECT_THAT(
        bare.Xml("word/document.xml").Values("//w:r[normalize-space(w:t)]/w:rPr/w:rFonts/@w:ascii"),
        testing::AllOf(testing::Not(IsEmpty()), Each(test.name)))
        << test.what;
  }
}

uint32_t BigEndianAt(std::string_view bytes, size_t at, size_t size = 2) {
  uint32_t value = 0;
  for (size_t k = 0; k < size; ++k) value = value << 8 | static_cast<uint8_t>(bytes.at(at + k));
  return value;
}

/// What the glyph substitution table of a program does: the single substitutions of each feature,
/// and the ligatures with their components.
/// A glyph replaced where it stands between glyphs of `before` and of `after`, in text order.
struct Variant {
  std::vector<uint32_t> before;
  uint32_t glyph = 0;
  std::vector<uint32_t> after;
  uint32_t replacement = 0;
};

struct Substitutions {
  std::map<std::string, std::map<uint32_t, uint32_t>> singles;
  std::map<std::vector<uint32_t>, uint32_t> ligatures;
  std::vector<Variant> variants;
};

std::vector<uint32_t> CoveredGlyphs(std::string_view table, size_t at) {
  std::vector<uint32_t> glyphs;
  EXPECT_EQ(BigEndianAt(table, at), 1U) << "a list of glyphs";
  for (uint32_t i = 0; i < BigEndianAt(table, at + 2); ++i)
    glyphs.push_back(BigEndianAt(table, at + 4 + 2 * i));
  return glyphs;
}

/// A rule of a chained context by coverages, which calls a single substitution for its glyph.
Variant ReadVariant(std::string_view table, size_t lookups, size_t rule) {
  EXPECT_EQ(BigEndianAt(table, rule), 3U) << "a rule by coverages";
  Variant variant;
  size_t at = rule + 2;
  const auto side = [&]() {
    std::vector<std::vector<uint32_t>> coverages;
    for (uint32_t i = BigEndianAt(table, at); i > 0; --i) {
      at += 2;
      coverages.push_back(CoveredGlyphs(table, rule + BigEndianAt(table, at)));
    }
    at += 2;
    return coverages;
  };
  const auto before = side();
  const auto input = side();
  const auto after = side();
  EXPECT_LE(before.size(), 1U);
  EXPECT_LE(after.size(), 1U);
  EXPECT_THAT(input, ElementsAre(SizeIs(1)));
  if (!before.empty()) variant.before = before[0];
  if (!after.empty()) variant.after = after[0];
  if (input.size() == 1 && input[0].size() == 1) variant.glyph = input[0][0];
  EXPECT_EQ(BigEndianAt(table, at), 1U) << "one lookup called";
  EXPECT_EQ(BigEndianAt(table, at + 2), 0U) << "for the rule's glyph";
  const size_t called = lookups + BigEndianAt(table, lookups + 2 + 2 * BigEndianAt(table, at + 4));
  EXPECT_EQ(BigEndianAt(table, called), 1U) << "a single substitution";
  const size_t single = called + BigEndianAt(table, called + 6);
  EXPECT_THAT(CoveredGlyphs(table, single + BigEndianAt(table, single + 2)),
              ElementsAre(variant.glyph));
  variant.replacement = BigEndianAt(table, single + 6);
  return variant;
}

Substitutions ReadSubstitutions(std::string_view program) {
  std::string_view table;
  for (uint32_t i = 0; i < BigEndianAt(program, 4); ++i) {
    const size_t record = 12 + 16 * i;
    if (program.substr(record, 4) == "GSUB") {
      table =
          program.substr(BigEndianAt(program, record + 8, 4), BigEndianAt(program, record + 12, 4));
    }
  }
  Substitutions found;
  if (table.empty()) return found;
  const size_t scripts = BigEndianAt(table, 4);
  const size_t features = BigEndianAt(table, 6);
  const size_t lookups = BigEndianAt(table, 8);
  // Every script shares the default's features, so that a reader shaping any script finds them.
  std::vector<std::string_view> tags;
  std::set<uint32_t> offsets;
  for (uint32_t i = 0; i < BigEndianAt(table, scripts); ++i) {
    tags.push_back(table.substr(scripts + 2 + 6 * i, 4));
    offsets.insert(BigEndianAt(table, scripts + 6 + 6 * i));
  }
  EXPECT_THAT(tags, ElementsAre("DFLT", "arab", "latn"));
  EXPECT_THAT(offsets, SizeIs(1));
  const size_t language = scripts + BigEndianAt(table, scripts + 6);
  const size_t languageSystem = language + BigEndianAt(table, language);
  EXPECT_EQ(BigEndianAt(table, languageSystem + 4), BigEndianAt(table, features))
      << "the language uses every feature";
  for (uint32_t f = 0; f < BigEndianAt(table, features); ++f) {
    const std::string tag(table.substr(features + 2 + 6 * f, 4));
    const size_t feature = features + BigEndianAt(table, features + 6 + 6 * f);
    const size_t lookup =
        lookups + BigEndianAt(table, lookups + 2 + 2 * BigEndianAt(table, feature + 4));
    const size_t subtable = lookup + BigEndianAt(table, lookup + 6);
    if (BigEndianAt(table, lookup) == 6) {
      EXPECT_EQ(tag, "calt");
      for (uint32_t k = 0; k < BigEndianAt(table, lookup + 4); ++k)
        found.variants.push_back(
            ReadVariant(table, lookups, lookup + BigEndianAt(table, lookup + 6 + 2 * k)));
      continue;
    }
    const std::vector<uint32_t> covered =
        CoveredGlyphs(table, subtable + BigEndianAt(table, subtable + 2));
    if (BigEndianAt(table, lookup) == 1) {
      EXPECT_EQ(BigEndianAt(table, subtable), 2U);
      for (size_t i = 0; i < covered.size(); ++i)
        found.singles[tag][covered[i]] = BigEndianAt(table, subtable + 6 + 2 * i);
      continue;
    }
    EXPECT_EQ(tag, "rlig");
    EXPECT_EQ(BigEndianAt(table, lookup), 4U);
    for (size_t i = 0; i < covered.size(); ++i) {
      const size_t set = subtable + BigEndianAt(table, subtable + 6 + 2 * i);
      for (uint32_t k = 0; k < BigEndianAt(table, set); ++k) {
        const size_t ligature = set + BigEndianAt(table, set + 2 + 2 * k);
        std::vector<uint32_t> components{covered[i]};
        for (uint32_t c = 1; c < BigEndianAt(table, ligature + 2); ++c)
          components.push_back(BigEndianAt(table, ligature + 2 + 2 * c));
        found.ligatures[components] = BigEndianAt(table, ligature);
      }
    }
  }
  return found;
}

/// A font of boxes drawn in the forms of Arabic letters, each of its own width, whose codes number
/// the glyphs from 1; `characters` are the entries of its /ToUnicode map, with their count.
std::string AddFormsFont(TinyPdf& pdf, std::vector<CffGlyph> glyphs, std::string_view characters) {
  const CffFont boxes = NumberedSubset(std::move(glyphs));
  std::map<int, int> widths;
  for (size_t i = 0; i < boxes.glyphs.size(); ++i)
    widths[static_cast<int>(i + 1)] = boxes.glyphs[i].width;
  const std::string toUnicode = "begincmap 1 begincodespacerange <00> <FF> endcodespacerange " +
                                std::string(characters) + " endcmap";
  return AddCffFont(pdf, "ABCDEF+Joined", boxes,
                    Widths(1, widths) + " /ToUnicode " + pdf.AddStream("", toUnicode));
}

/// The text of each form is the base letter, and that of the ligature its two letters.
std::string AddJoiningFont(TinyPdf& pdf) {
  return AddFormsFont(pdf,
                      {{"beh", 500},
                       {"beh.init", 300},
                       {"beh.medi", 320},
                       {"beh.fina", 540},
                       {"lam", 400},
                       {"alef", 200},
                       {"alef.fina", 220},
                       {"lam_alef", 600},
                       {"space", 250}},
                      "9 beginbfchar <01> <0628> <02> <0628> <03> <0628> <04> <0628> <05> <0644> "
                      "<06> <0627> <07> <0627> <08> <06440627> <09> <0020> endbfchar");
}

TEST(EmbeddedFonts, GiveTheGlyphsThatThePdfTellsNoCharacterOfCodesOfTheirOwn) {
  // A composite font of three boxes, 400, 600 and 800 units wide, whose ids are its glyphs. Its
  // maps tell nothing of them, or only of the first. A reader draws each box by the character
  // that the package writes for it.
  std::map<char32_t, standalone::OutlineGlyph> glyphs;
  for (const int width : {400, 600, 800}) {
    glyphs[static_cast<char32_t>(U'a' + glyphs.size())] = {
        {{{50, 0},
          {static_cast<int16_t>(width - 50), 0},
          {static_cast<int16_t>(width - 50), 700},
          {50, 700}}},
        static_cast<uint16_t>(width)};
  }
  const std::string program =
      standalone::WriteTrueType({.family = "Boxes", .ascent = 800, .descent = -200}, glyphs);
  struct Case {
    const char* what;
    /// Of the descendant font.
    std::string widths;
    /// The /ToUnicode entry of the font, if any.
    std::string toUnicode;
    std::string text;
    /// The right edges of the glyphs of the private characters, in the order of the text.
    std::vector<long> untold;
  };
  const Case cases[] = {
      {"no map, every width listed", "/W [1 [400 600 800]]", "", "", {350, 550, 750}},
      {"no map, the default width", "/DW 400", "", "", {350, 550, 750}},
      {"a map of the first",
       "/W [1 [400 600 800]]",
       "1 beginbfchar <0001> <0061> endbfchar",
       "a",
       {550, 750}},
  };
  for (const Case& test : cases) {
    TinyPdf pdf;
    const std::string file = pdf.AddStream("/Filter /ASCIIHexDecode", HexOf(program));
    const std::string toUnicode =
        test.toUnicode.empty()
            ? ""
            : " /ToUnicode " + pdf.AddStream("",
                                             "begincmap 1 begincodespacerange <0000> <FFFF> "
                                             "endcodespacerange " +
                                                 test.toUnicode + " endcmap");
    const std::string font = pdf.AddObject(
        "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Boxes /Encoding /Identity-H" + toUnicode +
        " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+Boxes "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
        "/CIDToGIDMap /Identity " +
        test.widths +
        " /FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+Boxes /Flags 4 "
        "/FontBBox [0 -200 1000 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 "
        "/StemV 80 /FontFile2 " +
        file + " >> >>] >>");
    pdf.AddPage(
        {.content = "BT /K1 20 Tf 100 700 Td <000100020003> Tj ET", .fonts = "/K1 " + font});
    const PackageReader package = SoundPackage(pdf, Format::Docx);
    // Every character here is one unit of UTF-16.
    const U16String units = ToUtf16(
        package.Xml("word/document.xml").Text("//w:r[w:rPr/w:rFonts/@w:ascii='Boxes']/w:t"));
    const std::u32string text(units.begin(), units.end());
    const std::vector programs = DocumentPrograms(package);
    ASSERT_THAT(programs, SizeIs(1)) << test.what;
    const LoadedFace face = Load(programs[0].second, text);
    std::vector<long> untold;
    std::string told;
    for (const char32_t character : text) {
      if (character < 0xE000 || character > 0xF8FF) {
        told += static_cast<char>(character);
        continue;
      }
      untold.push_back(face.rightEdges.contains(character) ? face.rightEdges.at(character) : 0);
    }
    EXPECT_EQ(told, test.text) << test.what;
    EXPECT_EQ(untold, test.untold) << test.what;
  }
}

/// The advance of the glyph, in program units.
long AdvanceOf(FT_Face face, uint32_t glyph) {
  return FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) == 0 ? face->glyph->advance.x : -1;
}

/// Where the outline of the glyph ends on the right, in program units.
long RightEdgeOf(FT_Face face, uint32_t glyph) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return -1;
  FT_BBox box;
  FT_Outline_Get_BBox(&face->glyph->outline, &box);
  return box.xMax;
}

TEST(EmbeddedFonts, DrawTheBlankGlyphsThatThePdfTellsPrivateCharactersOf) {
  // A composite font whose map tells a blank as a character of the private use area, as some
  // producers tell their spaces: a blank of the program's own, or its glyph 0, which a subset
  // that lacks the space draws. No other program shows that character as the PDF does, so the
  // package's program draws it, blank and as wide as the PDF says.
  const standalone::OutlineGlyph box{{{{50, 0}, {350, 0}, {350, 700}, {50, 700}}}, 400};
  struct Case {
    const char* what;
    std::map<char32_t, standalone::OutlineGlyph> glyphs;
    /// The code of the blank; the box is code 1.
    std::string blank;
  };
  const Case cases[] = {
      {"a blank glyph", {{U'a', box}, {U'b', {{}, 250}}}, "0002"},
      {"glyph 0", {{U'a', box}}, "0000"},
  };
  for (const Case& test : cases) {
    const std::string program =
        standalone::WriteTrueType({.family = "Boxes", .ascent = 800, .descent = -200}, test.glyphs);
    TinyPdf pdf;
    const std::string file = pdf.AddStream("/Filter /ASCIIHexDecode", HexOf(program));
    const std::string toUnicode = pdf.AddStream(
        "",
        "begincmap 1 begincodespacerange <0000> <FFFF> endcodespacerange 2 beginbfchar "
        "<0001> <0061> <" +
            test.blank + "> <E020> endbfchar endcmap");
    const std::string font = pdf.AddObject(
        "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Boxes /Encoding /Identity-H "
        "/ToUnicode " +
        toUnicode +
        " /DescendantFonts [<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+Boxes "
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
        "/CIDToGIDMap /Identity /W [1 [400] " +
        std::to_string(std::stoi(test.blank)) +
        " [250]] /FontDescriptor << /Type /FontDescriptor /FontName /ABCDEF+Boxes /Flags 4 "
        "/FontBBox [0 -200 1000 800] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 "
        "/StemV 80 /FontFile2 " +
        file + " >> >>] >>");
    pdf.AddPage({.content = "BT /K1 20 Tf 100 700 Td <0001" + test.blank + "0001> Tj ET",
                 .fonts = "/K1 " + font});
    const PackageReader package = SoundPackage(pdf, Format::Docx);
    EXPECT_EQ(package.Xml("word/document.xml").Text("//w:r[w:rPr/w:rFonts/@w:ascii='Boxes']/w:t"),
              "a\uE020a")
        << test.what;
    const std::vector programs = DocumentPrograms(package);
    ASSERT_THAT(programs, SizeIs(1)) << test.what;
    const OpenedProgram opened(programs[0].second);
    ASSERT_NE(opened.Face(), nullptr) << test.what;
    const FT_UInt blank = FT_Get_Char_Index(opened.Face(), 0xE020);
    ASSERT_NE(blank, 0U) << test.what;
    EXPECT_EQ(AdvanceOf(opened.Face(), blank), 250) << test.what;
    EXPECT_EQ(RightEdgeOf(opened.Face(), blank), 0) << test.what;
  }
}

TEST(EmbeddedFonts, ShapeEachFormAsThePageDrawsItBesideMostLettersAndItsVariantBesideTheRest) {
  // Beh and noon, where the page draws medial beh before noon in a variant of its own, as wide
  // as its plain medial form and slanted, as a face draws a letter to fit the one that it joins:
  // "ببب" and "نبب" once each, "ببن" three times, each from left to right, at 10 points.
  TinyPdf pdf;
  const std::string font =
      AddFormsFont(pdf,
                   {{"beh", 500},
                    {"beh.init", 300},
                    {"beh.medi", 320},
                    {"beh.fina", 540},
                    {"beh.medi.noon", 320, 60},
                    {"noon", 450},
                    {"noon.init", 250},
                    {"noon.fina", 480},
                    {"space", 250}},
                   "9 beginbfchar <01> <0628> <02> <0628> <03> <0628> <04> <0628> <05> <0628> "
                   "<06> <0646> <07> <0646> <08> <0646> <09> <0020> endbfchar");
  pdf.AddPage({.content = "BT /J1 10 Tf 100 700 Td <04030209040307090805020908050209080502> Tj ET",
               .fonts = "/J1 " + font});
  const PackageReader package = SoundPackage(pdf, Format::Docx);
  const std::vector programs = DocumentPrograms(package);
  ASSERT_THAT(programs, SizeIs(1));
  const OpenedProgram opened(programs[0].second);
  ASSERT_NE(opened.Face(), nullptr);
  // The medial form is the plain one, whose box ends at 270; the variant's ends at 330, and the
  // reader reaches it from the medial form after initial beh and before final noon alone.
  const Substitutions found = ReadSubstitutions(programs[0].second);
  const auto formOf = [&](const char* feature, char32_t letter) {
    return found.singles.at(feature).at(FT_Get_Char_Index(opened.Face(), letter));
  };
  const uint32_t medial = formOf("medi", U'\u0628');
  EXPECT_EQ(RightEdgeOf(opened.Face(), medial), 270);
  ASSERT_THAT(found.variants, SizeIs(1));
  const Variant& variant = found.variants[0];
  EXPECT_THAT(variant.before, ElementsAre(formOf("init", U'\u0628')));
  EXPECT_EQ(variant.glyph, medial);
  EXPECT_THAT(variant.after, ElementsAre(formOf("fina", U'\u0646')));
  EXPECT_EQ(RightEdgeOf(opened.Face(), variant.replacement), 330);
  // The reader draws each word as wide as the page does, with no spacing to make it fit.
  const XmlDocument document = package.Xml("word/document.xml");
  EXPECT_THAT(document.Text("//w:t"), testing::HasSubstr("\u0628\u0628\u0646"));
  EXPECT_EQ(document.Count("//w:r/w:rPr/w:spacing"), 0U);
}

TEST(EmbeddedFonts, ShapeArabicLettersIntoTheFormsThatThePageDraws) {
  // Each word as the page writes it: "ببب", an isolated beh, lam-alef as one glyph, "با", with a
  // space between, all of it at 10 points, where a glyph of 500 units takes 5.
  struct Case {
    const char* what;
    std::string content;
  };
  const Case cases[] = {
      {"from left to right, the words set apart by spaces",
       "BT /J1 10 Tf 100 700 Td <04030209010908090702> Tj ET"},
      {"from left to right, the words set apart by gaps",
       "BT /J1 10 Tf 100 700 Td [<040302> -300 <01> -300 <08> -300 <0702>] TJ ET"},
      {"in reading order, each glyph left of the one before",
       "BT /J1 10 Tf 200 700 Td <02> Tj -3.2 0 Td <03> Tj -5.4 0 Td <04> Tj "
       "-8 0 Td <01> Tj -9 0 Td <08> Tj -6 0 Td <02> Tj -2.2 0 Td <07> Tj ET"},
  };
  for (const Case& test : cases) {
    TinyPdf pdf;
    pdf.AddPage({.content = test.content, .fonts = "/J1 " + AddJoiningFont(pdf)});
    const PackageReader package = SoundPackage(pdf, Format::Docx);
    const std::vector programs = DocumentPrograms(package);
    ASSERT_THAT(programs, SizeIs(1)) << test.what;
    const std::string& program = programs[0].second;

    const FreeType freeType;
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(freeType.library, reinterpret_cast<const FT_Byte*>(program.data()),
                                 static_cast<FT_Long>(program.size()), 0, &face),
              0)
        << test.what;
    const auto glyphOf = [&](char32_t letter) { return FT_Get_Char_Index(face, letter); };
    // The character map keeps one glyph of each letter: the lowest code's.
    EXPECT_EQ(AdvanceOf(face, glyphOf(U'\u0628')), 500) << test.what;
    EXPECT_EQ(AdvanceOf(face, glyphOf(U'\u0627')), 200) << test.what;
    EXPECT_EQ(AdvanceOf(face, glyphOf(U'\u0644')), 400) << test.what;

    // Each feature leads from the letter's glyph to the form drawn; the isolated forms are the
    // mapped glyphs already, and lam keeps its glyph before the alef that joins it.
    const Substitutions found = ReadSubstitutions(program);
    std::map<std::string, std::map<long, long>> forms;
    for (const auto& [tag, singles] : found.singles) {
      for (const auto& [from, to] : singles)
        forms[tag][AdvanceOf(face, from)] = AdvanceOf(face, to);
    }
    const std::map<std::string, std::map<long, long>> expected{
        {"fina", {{200, 220}, {500, 540}}}, {"init", {{500, 300}}}, {"medi", {{500, 320}}}};
    EXPECT_EQ(forms, expected) << test.what;
    ASSERT_THAT(found.ligatures, SizeIs(1)) << test.what;
    const auto& [components, ligature] = *found.ligatures.begin();
    EXPECT_THAT(components,
                ElementsAre(glyphOf(U'\u0644'), found.singles.at("fina").at(glyphOf(U'\u0627'))))
        << test.what;
    EXPECT_EQ(AdvanceOf(face, ligature), 600) << test.what;
    FT_Done_Face(face);

    // The text keeps the base letters, and its runs need no spacing of their own to take the
    // widths of the forms drawn.
    const XmlDocument document = package.Xml("word/document.xml");
    EXPECT_THAT(document.Text("//w:t"), testing::HasSubstr("\u0628\u0628\u0628")) << test.what;
    EXPECT_EQ(document.Count("//w:r[contains(w:t, '\u0628\u0628\u0628')]/w:rPr/w:spacing"), 0U)
        << test.what;
  }
}

TEST(EmbeddedFonts, ShapeTheCharactersOfAGlyphThatShowsSeveralIntoIt) {
  // Glyphs that stand for several characters each, none of which but "i" has a glyph of its own: an
  // "fi" ligature, a hyphen that the map gives three characters, and a symbol that it gives a
  // label too, with a character beyond the Basic Multilingual Plane.
  TinyPdf pdf;
  const std::string font = AddFormsFont(
      pdf, {{"i", 300}, {"f_i", 600}, {"hyphen", 350}, {"space", 250}, {"phone", 1000}},
      "5 beginbfchar <01> <0069> <02> <00660069> <03> <002D00AD2010> <04> <0020> "
      "<05> <D83DDCDE0020002B0033> endbfchar");
  pdf.AddPage(
      {.content = "BT /L1 10 Tf 100 700 Td <02010403040504> Tj ET", .fonts = "/L1 " + font});
  const PackageReader package = SoundPackage(pdf, Format::Docx);
  EXPECT_THAT(package.Xml("word/document.xml").Text("//w:t"),
              testing::HasSubstr("fii --\u2010 \U0001F4DE +3"));
  const std::vector programs = DocumentPrograms(package);
  ASSERT_THAT(programs, SizeIs(1));
  const OpenedProgram program(programs[0].second);
  ASSERT_TRUE(program.Face());
  const auto glyphsOf = [&](std::u32string_view text) {
    std::vector<uint32_t> glyphs;
    for (const char32_t character : text)
      glyphs.push_back(FT_Get_Char_Index(program.Face(), character));
    return glyphs;
  };
  // Each character that the text writes is in the character map, so that a reader keeps it in
  // the face; those that only the ligatures draw are blanks there.
  EXPECT_THAT(glyphsOf(U"fi-\u2010\U0001F4DE +3"), Each(Not(0U)));
  // A reader shapes the characters into the glyph that the page draws for them.
  std::map<long, std::vector<uint32_t>> ligatures;
  for (const auto& [components, ligature] : ReadSubstitutions(programs[0].second).ligatures)
    ligatures[AdvanceOf(program.Face(), ligature)] = components;
  const std::map<long, std::vector<uint32_t>> expected{
      {350, glyphsOf(U"--\u2010")}, {600, glyphsOf(U"fi")}, {1000, glyphsOf(U"\U0001F4DE +3")}};
  EXPECT_EQ(ligatures, expected);
}

}  // namespace
}  // namespace foliant::test
