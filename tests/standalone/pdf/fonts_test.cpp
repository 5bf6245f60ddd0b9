#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "pdf_fixture.h"
#include "standalone/fonts/drawn_text.h"
#include "standalone/fonts/output_metrics.h"
#include "standalone/fonts/truetype_writer.h"
#include "standalone/pdf/document.h"
#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/glyph_outline.h"
#include "support/cff_program.h"
#include "utility/streams/memory_streams.h"
#include "utility/streams/stream_com_adapter.h"

namespace foliant::test {
namespace {

using standalone::Call;

/// A TrueType font that the PDF does not embed, whose widths say that every glyph is half an em.
/// `weight` gives the flags and the stems of its descriptor.
std::string UnembeddedFont(TinyPdf& pdf, std::string_view name, std::string_view descriptor = "",
                           std::string_view weight = "/Flags 34 /StemV 80",
                           std::string_view entries = "") {
  std::string widths;
  for (int code = 32; code <= 126; ++code) widths += "500 ";
  const std::string described = pdf.AddObject(
      "<< /Type /FontDescriptor /FontName /" + std::string(name) + " " + std::string(weight) +
      " /FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 891 /Descent -216 /CapHeight 662 " +
      std::string(descriptor) + " >>");
  return pdf.AddObject("<< /Type /Font /Subtype /TrueType /BaseFont /" + std::string(name) +
                       " /FirstChar 32 /LastChar 126 /Widths [" + widths +
                       "] /Encoding /WinAnsiEncoding /FontDescriptor " + described + " " +
                       std::string(entries) + " >>");
}

uint32_t NumberAt(std::string_view bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int k = 0; k < size; ++k) value = value << 8 | static_cast<uint8_t>(bytes[at + k]);
  return value;
}

std::string BigEndian(uint32_t value, int size) {
  std::string bytes;
  for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
    bytes += static_cast<char>(value >> shift);
  return bytes;
}

using ProgramTables = std::map<std::string, std::string>;

constexpr size_t kDirectory = 12;
constexpr size_t kRecord = 16;

/// The tables of an OpenType or TrueType program, by tag.
ProgramTables TablesOf(std::string_view program) {
  ProgramTables tables;
  for (size_t i = 0; i < NumberAt(program, 4, 2); ++i) {
    const size_t record = kDirectory + i * kRecord;
    tables.emplace(program.substr(record, 4), program.substr(NumberAt(program, record + 8, 4),
                                                             NumberAt(program, record + 12, 4)));
  }
  return tables;
}

/// A program of the tables, its directory starting with `version`.
std::string ProgramOf(std::string_view version, const ProgramTables& tables) {
  std::string directory = std::string(version) +
                          BigEndian(static_cast<uint32_t>(tables.size()), 2) + std::string(6, '\0');
  std::string data;
  const size_t offset = kDirectory + tables.size() * kRecord;
  for (const auto& [tag, table] : tables) {
    directory += tag + BigEndian(0, 4) + BigEndian(static_cast<uint32_t>(offset + data.size()), 4) +
                 BigEndian(static_cast<uint32_t>(table.size()), 4);
    data += table + std::string((4 - table.size() % 4) % 4, '\0');
  }
  return directory + data;
}

/// The TrueType program with its outlines as a compact font program instead: an OpenType program
/// with cubic outlines, as a PDF embeds it with /FontFile3 /Subtype /OpenType.
std::string WithCubicOutlines(const std::string& trueType, const std::string& cff) {
  ProgramTables tables = TablesOf(trueType);
  tables.erase("glyf");
  tables.erase("loca");
  tables["CFF "] = cff;
  return ProgramOf("OTTO", tables);
}

/// In the maximum profile of a TrueType program, followed by the size of the longest instructions.
constexpr size_t kMostStackElements = 24;

/// The program of ours with hinting instructions given to some of its glyphs, by glyph, and those
/// that it runs once as it is set up, where it defines its functions; its one value for them is 300
/// units.
std::string WithInstructions(const std::string& program,
                             const std::map<uint32_t, std::string>& instructions,
                             const std::string& setUp = "") {
  ProgramTables tables = TablesOf(program);
  // Its glyphs are simple, with offsets of 32 bits, each saying that it has no instructions right
  // after the ends of its contours.
  const std::string& loca = tables["loca"];
  const std::string& glyf = tables["glyf"];
  std::string newGlyf;
  std::string newLoca;
  for (uint32_t glyph = 0; (glyph + 1) * 4 < loca.size(); ++glyph) {
    newLoca += BigEndian(static_cast<uint32_t>(newGlyf.size()), 4);
    const uint32_t start = NumberAt(loca, glyph * 4, 4);
    std::string data = glyf.substr(start, NumberAt(loca, glyph * 4 + 4, 4) - start);
    if (const auto found = instructions.find(glyph); found != instructions.end()) {
      const size_t count = 10 + 2 * NumberAt(data, 0, 2);
      data = data.substr(0, count) + BigEndian(static_cast<uint32_t>(found->second.size()), 2) +
             found->second + data.substr(count + 2);
    }
    newGlyf += data + std::string((4 - data.size() % 4) % 4, '\0');
  }
  newLoca += BigEndian(static_cast<uint32_t>(newGlyf.size()), 4);
  tables["glyf"] = newGlyf;
  tables["loca"] = newLoca;
  if (!setUp.empty()) tables["fpgm"] = setUp;
  tables["cvt "] = BigEndian(300, 2);
  // Room on the stack and for instructions: a program that says that it has none is hinted by the
  // engine's own guesses instead.
  tables["maxp"].replace(kMostStackElements, 4, BigEndian(16, 2) + BigEndian(64, 2));
  return ProgramOf(program.substr(0, 4), tables);
}

/// The coordinates of an outline, in the order of its commands.
std::vector<double> CoordinatesOf(const standalone::PathRef& outline) {
  if (!outline) return {};
  const Path path = standalone::ToPath(outline.Get());
  return {path.coordinates.begin(), path.coordinates.end()};
}

/// An embedded font whose program draws "i" and "m" as boxes 500 units wide, as /Widths says too,
/// with the licence bits `rights`; its outlines quadratic or cubic. A quadratic one may have a
/// space. `entries` go into the font's dictionary.
std::string EmbeddedBoxFont(TinyPdf& pdf, std::string_view name, uint16_t rights, bool cubic,
                            bool hasSpace = false, std::string_view entries = "") {
  std::map<char32_t, standalone::OutlineGlyph> glyphs;
  for (const char32_t character : {U'i', U'm'})
    glyphs[character] = {{{{50, 0}, {450, 0}, {450, 700}, {50, 700}}}, 500};
  if (hasSpace) glyphs[U' '] = {{}, 500};
  const std::string program = standalone::WriteTrueType(
      {.family = "Boxes", .ascent = 800, .descent = -200, .embeddingRights = rights}, glyphs);
  const std::string file =
      cubic
          ? pdf.AddStream("/Subtype /OpenType /Filter /ASCIIHexDecode",
                          HexOf(WithCubicOutlines(program, CffProgram({.glyphs = {{"i"}, {"m"}}}))))
          : pdf.AddStream("/Filter /ASCIIHexDecode", HexOf(program));
  return UnembeddedFont(pdf, name, (cubic ? "/FontFile3 " : "/FontFile2 ") + file,
                        "/Flags 34 /StemV 80", entries);
}

/// A composite font of "abcd" as boxes, whose character ids are its glyphs. Its /ToUnicode map
/// tells "a" and "b" by a range and "c" by itself, and nothing of "d", unless `map` tells
/// otherwise.
std::string CompositeBoxFont(TinyPdf& pdf, std::string_view map =
                                               "1 beginbfrange <0001> <0002> <0061> endbfrange "
                                               "1 beginbfchar <0003> <0063> endbfchar") {
  std::map<char32_t, standalone::OutlineGlyph> glyphs;
  for (const char32_t character : {U'a', U'b', U'c', U'd'})
    glyphs[character] = {{{{50, 0}, {450, 0}, {450, 700}, {50, 700}}}, 500};
  const std::string program =
      standalone::WriteTrueType({.family = "Boxes", .ascent = 800, .descent = -200}, glyphs);
  const std::string file = pdf.AddStream("/Filter /ASCIIHexDecode", HexOf(program));
  const std::string descriptor = pdf.AddObject(
      "<< /Type /FontDescriptor /FontName /ABCDEF+Boxes /Flags 4 /FontBBox [0 -200 1000 900]"
      " /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 /FontFile2 " +
      file + " >>");
  const std::string descendant = pdf.AddObject(
      "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /ABCDEF+Boxes /CIDSystemInfo << /Registry"
      " (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
      descriptor + " /W [1 [500 500 500 500]] /CIDToGIDMap /Identity >>");
  const std::string toUnicode = pdf.AddStream(
      "",
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /Boxes def"
      " /CMapType 2 def 1 begincodespacerange <0000> <FFFF> endcodespacerange " +
          std::string(map) + " endcmap CMapName currentdict /CMap defineresource pop end end");
  return pdf.AddObject(
      "<< /Type /Font /Subtype /Type0 /BaseFont /ABCDEF+Boxes /Encoding /Identity-H"
      " /DescendantFonts [" +
      descendant + "] /ToUnicode " + toUnicode + " >>");
}

/// An embedded TrueType font of `glyphs`, each 500 units wide as /Widths says for every WinAnsi
/// code; `entries` may add a /ToUnicode map.
std::string EmbeddedFont(TinyPdf& pdf, std::string_view name,
                         const std::map<char32_t, standalone::OutlineGlyph>& glyphs,
                         std::string_view entries = "") {
  const std::string program = standalone::WriteTrueType(
      {.family = std::string(name), .ascent = 800, .descent = -200}, glyphs);
  const std::string file = pdf.AddStream("/Filter /ASCIIHexDecode", HexOf(program));
  const std::string descriptor = pdf.AddObject(
      "<< /Type /FontDescriptor /FontName /" + std::string(name) +
      " /Flags 32 /FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 800 /Descent -200"
      " /CapHeight 700 /StemV 80 /FontFile2 " +
      file + " >>");
  std::string widths;
  for (int code = 32; code <= 255; ++code) widths += "500 ";
  return pdf.AddObject("<< /Type /Font /Subtype /TrueType /BaseFont /" + std::string(name) +
                       " /FirstChar 32 /LastChar 255 /Widths [" + widths +
                       "] /Encoding /WinAnsiEncoding /FontDescriptor " + descriptor + " " +
                       std::string(entries) + " >>");
}

/// A box from (left, bottom) to (right, top), in program units.
standalone::OutlineGlyph Box(int16_t left, int16_t bottom, int16_t right, int16_t top,
                             uint16_t advance = 500) {
  return {{{{left, bottom}, {right, bottom}, {right, top}, {left, top}}}, advance};
}

class PageFonts : public PdfFixture {
 protected:
  ComPtr<IPageText> PageText() const {
    ComPtr<IPageText> text;
    EXPECT_EQ(page_->GetText(nullptr, kHostFalse, text.Put()), S_OK);
    return text;
  }

  /// The first character `code` of the page.
  static std::pair<GlyphInfo, TextState> Find(IPageText& text, char16_t code) {
    const uint32_t count = Read(ComPtr<IPageText>(&text), &IPageText::GetCharCount);
    for (uint32_t i = 0; i < count; ++i) {
      char16_t unit = 0;
      text.GetCharCode(i, &unit);
      if (unit != code) continue;
      std::pair<GlyphInfo, TextState> found;
      EXPECT_EQ(text.GetGlyph(i, &found.first), S_OK);
      EXPECT_EQ(text.GetTextState(found.first.textStateIndex, &found.second), S_OK);
      return found;
    }
    ADD_FAILURE() << "no " << static_cast<int>(code);
    return {};
  }

  /// The program that the output carries for `font`, as the engine reads it.
  standalone::FontRef Program(ResourceId font) const {
    MemoryBlockStream memory;
    EXPECT_EQ(memory.Allocate(), S_OK);
    const auto stream = MakeCom<StreamComAdapter>(memory);
    EXPECT_EQ(services_->WriteFontProgram(document_.Get(), font, stream.Get()), S_OK);
    std::vector<unsigned char> bytes(1 << 16);
    uint32_t size = 0;
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    stream->Read(bytes.data(), static_cast<uint32_t>(bytes.size()), &size);
    const standalone::BufferRef buffer(Call(fz_new_buffer_from_copied_data, bytes.data(), size));
    return standalone::FontRef(Call(fz_new_font_from_buffer, "Program", buffer.Get(), 0, 0));
  }

  std::string Family(ResourceId font) const {
    Bstr family;
    HostBool italic = kHostFalse;
    int32_t weight = 0;
    EXPECT_EQ(services_->GetFontFamily(document_.Get(), font, family.Put(), &italic, &weight),
              S_OK);
    return std::string(ToUtf8(family.View()));
  }

  bool IsBold(ResourceId font) const {
    Bstr name;
    HostBool italic = kHostFalse;
    HostBool bold = kHostFalse;
    EXPECT_EQ(services_->GetFontFace(document_.Get(), font, name.Put(), &italic, &bold), S_OK);
    return bold != 0;
  }
};

// Fake bold: a word painted again a hair aside, as text or as a copy marked as no text.
TEST_F(PageFonts, ShowsTextPaintedTwiceAHairApartInTheBoldOfItsFont) {
  const std::string word = Text(72, 700, "bold");
  const std::string next = Text(72, 680, "next");
  for (const std::string& copy : {Text(72.3, 700, "bold"), "/Span << /ActualText () >> BDC " +
                                                               Text(71.6, 700, "bold") + "EMC "}) {
    Open({.content = word + copy + next});
    const ComPtr<IPageText> text = PageText();
    const TextState bold = Find(*text, u'b').second;
    const TextState plain = Find(*text, u'n').second;
    EXPECT_EQ(Find(*text, u'd').second.fontId, bold.fontId) << copy;
    EXPECT_NE(bold.fontId, plain.fontId) << copy;
    EXPECT_TRUE(IsBold(bold.fontId)) << copy;
    EXPECT_FALSE(IsBold(plain.fontId)) << copy;
    EXPECT_EQ(Family(bold.fontId), Family(plain.fontId)) << copy;
  }
}

// Fake bold by a pen: the text is filled and stroked around in its own colour. An outline in
// another colour, or a hairline pen, leaves it as it is.
TEST_F(PageFonts, ShowsTextStrokedAroundInItsOwnColourInTheBoldOfItsFont) {
  const std::string next = Text(72, 680, "next");
  const std::pair<std::string, bool> cases[] = {
      {"2 Tr 0.4 w", true}, {"2 Tr 0 w", false}, {"2 Tr 0.4 w 1 0 0 RG", false}};
  for (const auto& [pen, bold] : cases) {
    Open({.content = "q " + pen + " " + Text(72, 700, "bold") + "Q " + next});
    const ComPtr<IPageText> text = PageText();
    EXPECT_EQ(IsBold(Find(*text, u'b').second.fontId), bold) << pen;
    EXPECT_FALSE(IsBold(Find(*text, u'n').second.fontId)) << pen;
  }
}

// What the descriptor says of the weight comes before the program's style, and without a program
// the thickness of the stems tells it.
TEST_F(PageFonts, AreBoldAsTheirDescriptorsWeighThem) {
  TinyPdf pdf;
  const std::pair<std::string, bool> cases[] = {{"/Flags 32 /StemV 80", false},
                                                {"/Flags 32 /StemV 140", true},
                                                {"/Flags 32 /StemV 140 /FontWeight 400", false},
                                                {"/Flags 32 /StemV 80 /FontWeight 700", true},
                                                {"/Flags 262176 /StemV 80", true}};
  std::string fonts;
  std::string content;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "F" + std::to_string(10 + i);
    fonts += "/" + name + " " + UnembeddedFont(pdf, "Corp-Sans", "", cases[i].first) + " ";
    content += Text(72, 700 - 20.0 * static_cast<double>(i), std::string(1, 'a' + i), 12, name);
  }
  Open({.content = content, .fonts = fonts}, pdf);
  const ComPtr<IPageText> text = PageText();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto code = static_cast<char16_t>(u'a' + i);
    EXPECT_EQ(IsBold(Find(*text, code).second.fontId), cases[i].second) << cases[i].first;
  }
}

// Hinting fits a glyph to the pixels of one size: an outline for measuring or for a program of our
// own is the one that the program stores, and loading it must not run the program's instructions,
// which may move its points or fail and leave the glyph without an outline.
TEST(UnhintedOutline, IsTheOutlineThatTheProgramStores) {
  using namespace std::string_literals;
  const standalone::OutlineGlyph box{{{{50, 0}, {450, 0}, {450, 700}, {50, 700}}}, 500};
  const std::string plain =
      standalone::WriteTrueType({.family = "Boxes", .ascent = 800, .descent = -200}, {{U'i', box}});
  // Moves the first point of the glyph up to the height of the program's value.
  const std::string moves = "\x00\xB1\x00\x00\x3E"s;
  // Jumps back to itself, until the engine gives up.
  const std::string fails = "\xB8\xFF\xFD\x1C"s;
  const auto load = [](const std::string& program) {
    return standalone::FontRef(Call(fz_new_font_from_memory, "Boxes",
                                    reinterpret_cast<const unsigned char*>(program.data()),
                                    static_cast<int>(program.size()), 0, 0));
  };
  const fz_matrix toUnits =
      fz_scale(standalone::kProgramUnitsPerEm, standalone::kProgramUnitsPerEm);
  const std::vector<double> stored =
      CoordinatesOf(standalone::UnhintedOutline(*load(plain), 1, toUnits));
  ASSERT_FALSE(stored.empty());

  struct Case {
    const char* what;
    std::string program;
    /// What the engine's own outline, which it hints, has of the glyph.
    bool hintedHasOutline;
  };
  const Case cases[] = {{"moving a point", WithInstructions(plain, {{1, moves}}), true},
                        {"failing", WithInstructions(plain, {}, fails), false}};
  for (const Case& test : cases) {
    const standalone::FontRef font = load(test.program);
    EXPECT_EQ(CoordinatesOf(standalone::UnhintedOutline(*font, 1, toUnits)), stored) << test.what;
    const std::vector<double> hinted =
        CoordinatesOf(standalone::PathRef(Call(fz_outline_glyph, font.Get(), 1, toUnits)));
    ASSERT_EQ(!hinted.empty(), test.hintedHasOutline) << test.what;
    if (hinted.empty()) continue;
    ASSERT_EQ(hinted.size(), stored.size()) << test.what;
    double apart = 0;
    for (size_t i = 0; i < stored.size(); ++i)
      apart = std::max(apart, std::abs(hinted[i] - stored[i]));
    EXPECT_GT(apart, 100) << test.what;
  }
}

// The characters of a composite font are those that its maps tell, not every id that it might use.
TEST_F(PageFonts, AProgramOfACompositeFontShowsTheCharactersThatItsMapsTell) {
  TinyPdf pdf;
  Open({.content = "BT /F6 12 Tf 72 700 Td <0001000200030004> Tj ET",
        .fonts = "/F6 " + CompositeBoxFont(pdf)},
       pdf);
  const standalone::FontRef program = Program(Find(*PageText(), u'a').second.fontId);
  ASSERT_TRUE(program);
  for (const char32_t character : {U'a', U'b', U'c'}) {
    EXPECT_GT(Call(fz_encode_character, program.Get(), static_cast<int>(character)), 0)
        << static_cast<char>(character);
  }
  EXPECT_EQ(Call(fz_encode_character, program.Get(), int{U'd'}), 0);
}

// A character of the private use planes, as East Asian producers give the glyphs that Unicode
// lacks; a noncharacter stands for nothing.
TEST_F(PageFonts, AProgramShowsTheCharactersBeyondTheBasicPlaneThatTheMapsTell) {
  TinyPdf pdf;
  Open({.content = "BT /F6 12 Tf 72 700 Td <000100020003> Tj ET",
        .fonts = "/F6 " + CompositeBoxFont(pdf,
                                           "3 beginbfchar <0001> <DB82DC54> <0002> <D83FDFFE> "
                                           "<0003> <0063> endbfchar")},
       pdf);
  const standalone::FontRef program = Program(Find(*PageText(), u'c').second.fontId);
  ASSERT_TRUE(program);
  EXPECT_GT(Call(fz_encode_character, program.Get(), 0xF0854), 0);
  EXPECT_GT(Call(fz_encode_character, program.Get(), int{U'c'}), 0);
  EXPECT_EQ(Call(fz_encode_character, program.Get(), 0x1FFFE), 0);
}

// A /ToUnicode map writes a text of several characters in UTF-16, so a character beyond the
// Basic Multilingual Plane comes as two units.
TEST_F(PageFonts, ReadsACharacterOfTwoUnitsInTheTextOfACode) {
  TinyPdf pdf;
  const std::string map =
      pdf.AddStream("",
                    "begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
                    "1 beginbfchar <41> <D83DDCDE002B> endbfchar endcmap");
  const std::string font = pdf.AddObject(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /ToUnicode " + map + " >>");
  Open({.content = "BT /F6 12 Tf 72 700 Td (A) Tj ET", .fonts = "/F6 " + font}, pdf);
  EXPECT_EQ(Letters(page_), "\xF0\x9F\x93\x9E+");
}

TEST_F(PageFonts, NamesEachFontByAFamilyThatAnOfficeApplicationKnows) {
  TinyPdf pdf;
  // Descriptors may name the family with a subset tag written apart, or with the short form of
  // a style, which the style of the face confirms.
  const std::string fonts =
      "/F6 " + UnembeddedFont(pdf, "TimesNewRomanPS-BoldMT") + " /F7 " +
      UnembeddedFont(pdf, "GaramondPremrPro", "/FontFamily (Garamond Premier)") + " /F8 " +
      UnembeddedFont(pdf, "ABCDEF+FrutigerLight", "/FontFamily (ABCDE F+ Frutiger Light)") +
      " /F9 " + UnembeddedFont(pdf, "Corp-MyriadRg", "/FontFamily (Corp MyriadRg)") + " /F10 " +
      UnembeddedFont(pdf, "Corp-MyriadRgIt-Italic", "/FontFamily (Corp MyriadRgIt)") + " /F11 " +
      UnembeddedFont(pdf, "Corp-MyriadIt", "/FontFamily (Corp MyriadIt)");
  Open({.content = Text(72, 700, "a", 12, "F6") + Text(72, 680, "b", 12, "F7") +
                   Text(72, 660, "c", 12, "F1") + Text(72, 640, "d", 12, "F4") +
                   Text(72, 620, "e", 12, "F5") + Text(72, 600, "f", 12, "F8") +
                   Text(72, 580, "g", 12, "F9") + Text(72, 560, "h", 12, "F10") +
                   Text(72, 540, "i", 12, "F11"),
        .fonts = fonts},
       pdf);
  const ComPtr<IPageText> text = PageText();
  const std::pair<char16_t, const char*> cases[] = {
      {u'a', "Times New Roman"}, {u'b', "Garamond Premier"}, {u'c', "Arial"},
      {u'd', "Times New Roman"}, {u'e', "Courier New"},      {u'f', "Frutiger Light"},
      {u'g', "Corp Myriad"},     {u'h', "Corp Myriad"},      {u'i', "Corp MyriadIt"}};
  for (const auto& [code, family] : cases) {
    EXPECT_EQ(Family(Find(*text, code).second.fontId), family) << static_cast<char>(code);
  }
}

TEST_F(PageFonts, AGlyphIsAsWideAsTheOutputWillSetIt) {
  TinyPdf pdf;
  Open({.content = Text(72, 700, "iiii mmmm", 10, "F6"),
        .fonts = "/F6 " + UnembeddedFont(pdf, "TimesNewRomanPSMT")},
       pdf);
  const ComPtr<IPageText> text = PageText();
  const auto [i, state] = Find(*text, u'i');
  const auto [m, _] = Find(*text, u'm');
  // The widths of the office font, which its metric twin on this machine shares.
  EXPECT_NEAR(i.width, 2.78, 0.01);
  EXPECT_NEAR(m.width, 7.78, 0.01);

  double width = 0;
  double height = 0;
  EXPECT_EQ(services_->MeasureText(u"Times New Roman", 20, kHostFalse, kHostFalse, u"im", &width,
                                   &height),
            S_OK);
  EXPECT_NEAR(width, 10.56, 0.01);
}

// A reader shapes the characters of a glyph that stands for several into it, and so advances by
// the glyph's width, which the characters share: here "fi" drawn by the box of "m".
TEST_F(PageFonts, TheCharactersOfALigatureShareTheWidthOfItsGlyph) {
  TinyPdf pdf;
  const std::string map =
      pdf.AddStream("",
                    "begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
                    "1 beginbfchar <6D> <00660069> endbfchar endcmap");
  Open({.content = Text(72, 700, "m", 10, "F6"),
        .fonts =
            "/F6 " + EmbeddedBoxFont(pdf, "ABCDEF+Boxes", 0, false, false, "/ToUnicode " + map)},
       pdf);
  const ComPtr<IPageText> text = PageText();
  EXPECT_NEAR(Find(*text, u'f').first.width, 2.5, 0.01);
  EXPECT_NEAR(Find(*text, u'i').first.width, 2.5, 0.01);

  // Text measured in the face, as text boxes are, at 10 points: "fi", then the ligature and "i".
  for (const auto& [characters, expected] : {std::pair(u"fi", 5.0), std::pair(u"fii", 10.0)}) {
    double width = 0;
    double height = 0;
    EXPECT_EQ(
        services_->MeasureText(u"Boxes", 20, kHostFalse, kHostFalse, characters, &width, &height),
        S_OK);
    EXPECT_NEAR(width, expected, 0.01);
  }
}

TEST_F(PageFonts, AFontThatIsNotEmbeddedIsSpacedAsTheFaceThatTheOutputDrawsItIn) {
  TinyPdf pdf;
  Open({.content = Text(72, 700, "a", 18, "F4") + Text(72, 680, "b", 18, "F6"),
        .fonts = "/F6 " + UnembeddedFont(pdf, "TimesNewRomanPSMT")},
       pdf);
  const ComPtr<IPageText> text = PageText();
  for (const char16_t code : {u'a', u'b'}) {
    FontMetrics metrics;
    EXPECT_EQ(services_->GetFontMetrics(document_.Get(), Find(*text, code).second.fontId, &metrics),
              S_OK);
    // Those of the metric twin of Times New Roman on this machine, not of the engine's Times.
    EXPECT_NEAR(metrics.ascent, 891, 1) << static_cast<char>(code);
    EXPECT_NEAR(metrics.descent, -216, 1) << static_cast<char>(code);
    EXPECT_NEAR(metrics.lineGap, 42, 1) << static_cast<char>(code);
  }
}

TEST_F(PageFonts, AFontWhoseLicenceForbidsEditingIsSpacedAsTheFaceThatStandsInForIt) {
  struct Case {
    uint16_t rights;
    bool embedded;
  };
  // Where several licence bits are set, the least restrictive rules.
  constexpr Case kCases[] = {{0x0000, true}, {0x0002, false}, {0x0004, false}, {0x0006, false},
                             {0x0008, true}, {0x000A, true},  {0x000C, true},  {0x0208, false}};
  for (const bool cubic : {false, true}) {
    for (const Case& test : kCases) {
      TinyPdf pdf;
      Open({.content = Text(72, 700, "im", 10, "F6"),
            .fonts = "/F6 " + EmbeddedBoxFont(pdf, "ABCDEF+TimesNewRomanPSMT", test.rights, cubic)},
           pdf);
      const ComPtr<IPageText> text = PageText();
      const auto [i, state] = Find(*text, u'i');
      FontMetrics metrics;
      EXPECT_EQ(services_->GetFontMetrics(document_.Get(), state.fontId, &metrics), S_OK);
      const std::string what =
          (cubic ? "cubic, rights " : "quadratic, rights ") + std::to_string(test.rights);
      if (test.embedded) {
        // As the PDF's widths and the program's heights, which the output carries.
        EXPECT_NEAR(i.width, 5, 0.01) << what;
        EXPECT_NEAR(metrics.ascent, 800, 1) << what;
      } else {
        // As the metric twin of Times New Roman on this machine.
        EXPECT_NEAR(i.width, 2.78, 0.01) << what;
        EXPECT_NEAR(metrics.ascent, 891, 1) << what;
        EXPECT_NEAR(metrics.lineGap, 42, 1) << what;
      }
    }
  }
}

TEST_F(PageFonts, TextInAFaceThatTheOutputMeasuresIsMeasuredThereWithoutASearchForAFace) {
  // A process of its own, in which no earlier test has searched.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto run = [this] {
    bool sound = true;
    // At ten points: the widths of the PDF, and the program's height. A program that lacks a space
    // is given one of a quarter of the em.
    for (const auto& [hasSpace, spaced] : {std::pair(true, 15.0), std::pair(false, 12.5)}) {
      TinyPdf pdf;
      Open({.content = Text(72, 700, "i m", 10, "F6"),
            .fonts = "/F6 " + EmbeddedBoxFont(pdf, "ABCDEF+Boxes", 0, false, hasSpace)},
           pdf);
      const ComPtr<IPageText> text = PageText();
      Bstr name;
      HostBool italic = kHostFalse;
      HostBool bold = kHostFalse;
      const ResourceId font = Find(*text, u'i').second.fontId;
      sound = sound &&
              services_->GetFontFace(document_.Get(), font, name.Put(), &italic, &bold) == S_OK;
      const auto measure = [&](const char16_t* what) {
        double width = 0;
        double height = 0;
        sound = sound && services_->MeasureText(name.Get(), 20, kHostFalse, kHostFalse, what,
                                                &width, &height) == S_OK;
        return std::pair(width, height);
      };
      const auto [width, height] = measure(u"i m");
      sound = sound && std::abs(width - spaced) < 0.01 && std::abs(height - 10) < 0.01 &&
              !standalone::HasSearchedForFaces();
      if (hasSpace) continue;
      // A character that the face lacks is looked for in the faces that the system has.
      measure(u"x");
      sound = sound && standalone::HasSearchedForFaces();
    }
    std::_Exit(sound ? 0 : 1);
  };
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

// TeX draws an accent as a glyph of its own over the letter, often from another font. The letter's
// program gains the character that the two make, drawn by both outlines as the page places them,
// and a mark that no character takes in gains a glyph of no width that the letter's run can draw.
TEST_F(PageFonts, ALetterWithAnAccentDrawnApartIsDrawnByBothOutlinesInTheLettersProgram) {
  struct Case {
    const char* what;
    std::string markCode;
    /// The mark's code tells its character by a /ToUnicode map.
    bool mapped;
    const char* letters;
    /// The first character of the letters, and the one whose glyph shows the mark.
    char16_t first;
    char32_t drawn;
    /// Where the mark's box lands in the glyph of `drawn`, and the glyph's advance.
    double left;
    double bottom;
    double advance;
  };
  // The mark's box stands at the baseline of its own glyph; the page lifts it half an em and
  // moves it a tenth of an em right.
  const Case cases[] = {
      {"an acute", "\\264", false, "\xC3\xA9", u'\u00E9', U'\u00E9', 300, 500, 500},
      {"a vector arrow", "A", true, "e\xE2\x83\x97", u'e', U'\u20D7', -200, 500, 0}};
  for (const Case& test : cases) {
    TinyPdf file;
    const std::string letters =
        EmbeddedFont(file, "ABCDEF+Letters", {{U'e', Box(50, 0, 250, 450)}});
    const std::string map =
        file.AddStream("",
                       "begincmap 1 begincodespacerange <00> <FF> endcodespacerange "
                       "1 beginbfchar <41> <20D7> endbfchar endcmap");
    const std::string marks = EmbeddedFont(
        file, "GHIJKL+Marks", {{U'\u00B4', Box(200, 0, 300, 100)}, {U'A', Box(200, 0, 300, 100)}},
        test.mapped ? "/ToUnicode " + map : "");
    Open({.content = "BT /F6 10 Tf 72 700 Td (e) Tj ET BT /F7 10 Tf 73 705 Td (" + test.markCode +
                     ") Tj ET",
          .fonts = "/F6 " + letters + " /F7 " + marks},
         file);
    const ComPtr<IPageText> text = PageText();
    EXPECT_EQ(Letters(text), test.letters) << test.what;
    const standalone::FontRef program = Program(Find(*text, test.first).second.fontId);
    ASSERT_TRUE(program) << test.what;
    const int glyph = Call(fz_encode_character, program.Get(), static_cast<int>(test.drawn));
    ASSERT_GT(glyph, 0) << test.what;
    EXPECT_NEAR(Call(fz_advance_glyph, program.Get(), glyph, 0) * 1000, test.advance, 1)
        << test.what;
    const fz_matrix toUnits = fz_scale(1000, 1000);
    const RectD bounds =
        PathBounds(standalone::ToPath(standalone::UnhintedOutline(*program, glyph, toUnits).Get()));
    EXPECT_NEAR(bounds.right, test.left + 100, 1) << test.what;
    EXPECT_NEAR(bounds.bottom, test.bottom + 100, 1) << test.what;
  }
}

// Only the pages whose text may be in a font that draws a mark are read for accents: the fonts of
// the page's resources, and of the forms, patterns and soft masks that it paints.
TEST_F(PageFonts, OnlyPagesThatMayDrawInAFontAreReadForItsMarks) {
  TinyPdf file;
  const std::string letters = EmbeddedFont(file, "ABCDEF+Letters", {{U'e', Box(50, 0, 250, 450)}});
  const std::string marks =
      EmbeddedFont(file, "GHIJKL+Marks", {{U'\u00B4', Box(200, 0, 300, 100)}});
  const std::string named = "/Resources << /Font << /F7 " + marks + " >> >>";
  const auto form = [&](std::string_view resources) {
    return file.AddStream(
        "/Type /XObject /Subtype /Form /BBox [0 0 612 792] " + std::string(resources), "/X1 Do");
  };
  const std::string inner = form(named);
  const std::string pattern = file.AddStream(
      "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 "
      "/YStep 10 " +
          named,
      "BT /F7 5 Tf (\264) Tj ET");
  struct Case {
    const char* what;
    std::string fonts;
    std::string resources;
    bool read;
  };
  const Case cases[] = {
      {"its own font", "/F7 " + marks, "", true},
      {"another font", "/F6 " + letters, "", false},
      {"only the standard fonts", "", "", false},
      {"a form's font", "", "/XObject << /X1 " + form(named) + " >>", true},
      {"a form within a form", "",
       "/XObject << /X1 " + form("/Resources << /XObject << /X1 " + inner + " >> >>") + " >>",
       true},
      {"a form of other fonts", "", "/XObject << /X1 " + form("") + " >>", false},
      {"a pattern's font", "", "/Pattern << /P1 " + pattern + " >>", true},
      {"a graphics state's font", "", "/ExtGState << /G1 << /Font [" + marks + " 10] >> >>", true},
      {"a soft mask's font", "",
       "/ExtGState << /G1 << /SMask << /S /Luminosity /G " + form(named) + " >> >> >>", true},
  };
  std::vector<int> expected;
  for (const Case& test : cases) {
    if (test.read) expected.push_back(static_cast<int>(&test - cases));
    file.AddPage({.content = "BT /F1 10 Tf 72 700 Td (e) Tj ET",
                  .fonts = test.fonts,
                  .resources = test.resources});
  }
  Open(file);
  pdf_document* const document = standalone::Document::From(*document_.Get()).File()->Get();
  const int sought = std::stoi(marks);
  const auto isSought = [sought](pdf_obj* font) { return Call(pdf_to_num, font) == sought; };
  EXPECT_EQ(standalone::PagesDrawingFonts(document, isSought), expected);
}

// The accent that a later page draws apart from its letter, in a form, still joins the letter's
// program, though the pages before draw no mark.
TEST_F(PageFonts, AnAccentThatALaterPageDrawsApartJoinsTheLettersProgram) {
  TinyPdf file;
  const std::string letters = EmbeddedFont(file, "ABCDEF+Letters", {{U'e', Box(50, 0, 250, 450)}});
  const std::string marks =
      EmbeddedFont(file, "GHIJKL+Marks", {{U'\u00B4', Box(200, 0, 300, 100)}});
  const std::string accent = file.AddStream(
      "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F7 " + marks +
          " >> >>",
      "BT /F7 10 Tf 73 705 Td (\264) Tj ET");
  file.AddPage({.content = "BT /F6 10 Tf 72 700 Td (e) Tj ET", .fonts = "/F6 " + letters});
  file.AddPage({.content = Text(72, 700, "plain")});
  file.AddPage({.content = "BT /F6 10 Tf 72 700 Td (e) Tj ET /X1 Do",
                .fonts = "/F6 " + letters,
                .resources = "/XObject << /X1 " + accent + " >>"});
  Open(file);
  const standalone::FontRef program = Program(Find(*PageText(), u'e').second.fontId);
  ASSERT_TRUE(program);
  const int glyph = Call(fz_encode_character, program.Get(), 0xE9);
  ASSERT_GT(glyph, 0);
  const RectD bounds = PathBounds(
      standalone::ToPath(standalone::UnhintedOutline(*program, glyph, fz_scale(1000, 1000)).Get()));
  EXPECT_NEAR(bounds.right, 400, 1);
  EXPECT_NEAR(bounds.bottom, 600, 1);
}

}  // namespace
}  // namespace foliant::test
