#include "writers/fonts/docx_fonts.h"

#include <atomic>

#include "job/ooxml.h"
#include "platform/guid.h"
#include "writers/fonts/obfuscation.h"

namespace foliant {
namespace {

constexpr std::string_view kTableName = "word/fontTable.xml";
constexpr std::string_view kTableType = "wordprocessingml.fontTable";

constexpr std::string_view kFontTraits =
    R"(<w:panose1 w:val="02000603000000000000"/><w:charset w:val="00"/><w:family w:val="auto"/>)"
    R"(<w:pitch w:val="variable"/><w:sig w:usb0="80000000" w:usb1="00000000" w:usb2="00000000")"
    R"( w:usb3="00000000" w:csb0="00000000" w:csb1="00000000"/>)";
/// By StyleRank.
constexpr std::array<std::string_view, 4> kEmbedElements{"embedRegular", "embedBold", "embedItalic",
                                                         "embedBoldItalic"};

/// The numbers go on from one document of the process to the next.
std::atomic<uint32_t> nextPartNumber = 1;

// The group must not be empty. Its faces share a name, so the first one's serves for all, and the
// rank picks the element: 0 gives embedRegular, 3 gives embedBoldItalic.
void WriteFont(PartWriter& xml, const FontGroup& faces) {
  xml.Emit("<w:font w:name=\"", XmlAttribute{faces.front()->embeddedName}, "\">", kFontTraits);
  for (const FontRec* face : faces) {
    xml.Emit("<w:", kEmbedElements[static_cast<size_t>(face->faceStyle.Rank())], " r:id=\"",
             face->fontRelId, "\" w:fontKey=\"", XmlAttribute{platform::GuidText(face->fontKey)},
             "\" />");
  }
  xml.Emit("</w:font>");
}

}  // namespace

HRESULT DocxFonts::EmbedRunFonts(IPageText& text, const TextLine& line) {
  if (job_.options.fontsEmbedMode == FontsEmbedMode::NoEmbed) return S_OK;
  // Starts empty with each line, so a line's first character is always looked up; a font embedded
  // earlier is then left alone.
  std::optional<ResourceId> font;
  for (const CharRef& ref : line.chars) RETURN_IF_FAILED(EmbedFontOf(text, ref.charIndex, font));
  return S_OK;
}

HRESULT DocxFonts::WriteFontPart(String& program, FontRec& record) {
  if (!table_) table_ = PackageCreatePart(*job_.package, kTableName, OfficeContentType(kTableType));
  if (!table_) return E_FAIL;
  // Changes `program` in place. The key stays in the record because the table must give it as
  // w:fontKey: a reader needs it to restore the first 32 bytes.
  RETURN_IF_FAILED(ObfuscateFont(program, record.fontKey));

  // One number serves the part and its relation: 5 gives fonts/font5.odttf and rId5.
  const uint32_t number = nextPartNumber++;
  record.fontRelId = Concat("rId", number);
  return StorePart(Concat("fonts/font", number, ".odttf"), program, table_, record.fontRelId);
}

Part* DocxFonts::WriteDocxFontTable() {
  if (!AnyEmbedded()) return WriteDocxFontTableDefault();
  // Opens by name the part that WriteFontPart created.
  PartWriter xml(*job_.package, kTableName);
  xml.Emit(kStandaloneXmlDeclaration, "<w:fonts xmlns:mc=\"", xmlns::kMarkupCompatibility,
           "\" xmlns:r=\"", xmlns::kRelationships, "\" xmlns:w=\"", xmlns::kWord, "\" xmlns:w14=\"",
           xmlns::kWord2010, R"(" mc:Ignorable="w14">)");
  for (const FontGroup& faces : GroupEmbeddedFonts()) WriteFont(xml, faces);
  xml.Emit("</w:fonts>");
  xml.Close();
  return table_;
}

Part* DocxFonts::WriteDocxFontTableDefault() {
  return WritePartOnce(
      *job_.package, kTableName, OfficeContentType(kTableType), [](PartWriter& xml) {
        xml.Emit(kXmlDeclaration, "<w:fonts xmlns:r=\"", xmlns::kRelationships, "\" xmlns:w=\"",
                 xmlns::kWord, R"("><w:font w:name="Times New Roman">)",
                 R"(<w:altName w:val="Times New Roman"/><w:charset w:val="CC"/>)",
                 R"(<w:family w:val="roman"/><w:pitch w:val="variable"/></w:font></w:fonts>)");
      });
}

}  // namespace foliant
