/*
 * Embeds the fonts of a presentation's selected characters as Embedded OpenType parts, related to
 * the presentation part, and lists them there. CollectPptxFonts leads through the base class to
 * WriteFontPart, which notes the relation id in the record; the list is made from these records,
 * so it must come after the last collection.
 */
#include "writers/fonts/pptx_fonts.h"

#include <atomic>

#include "job/ooxml.h"
#include "writers/fonts/eot_font.h"

namespace foliant {
namespace {

/// By StyleRank.
constexpr std::array<std::string_view, 4> kFaceElements{"regular", "bold", "italic", "boldItalic"};

/// The numbers go on from one presentation of the process to the next.
std::atomic<uint32_t> nextPartNumber = 1;

void WriteFont(PartWriter& xml, const FontGroup& faces) {
  xml.Emit("<p:embeddedFont><p:font typeface=\"", XmlAttribute{faces.front()->embeddedName},
           R"(" charset="1"/>)");
  for (const FontRec* face : faces) {
    xml.Emit("<p:", kFaceElements[static_cast<size_t>(face->faceStyle.Rank())], " r:id=\"",
             face->fontRelId, "\" xmlns:r=\"", xmlns::kRelationships, "\" />");
  }
  xml.Emit("</p:embeddedFont>");
}

}  // namespace

HRESULT PptxFonts::CollectPptxFonts(Page& page, IPageText& text, IndexRange chars) {
  std::optional<ResourceId> font;
  for (uint32_t i = 0; i < chars.count; ++i) {
    // Skipped characters leave `font` as it is, so a gap in the selection costs no new lookup.
    if (page.selection.IsCharSelected(chars.first + i))
      RETURN_IF_FAILED(EmbedFontOf(text, chars.first + i, font));
  }
  return S_OK;
}

HRESULT PptxFonts::WriteFontPart(String& program, FontRec& record) {
  const String name = Concat("ppt/fonts/font", nextPartNumber++, ".fntdata");
  String eot;
  // Works on a copy and leaves `program` unchanged. The directory was checked before, so only a
  // size beyond 32 bits is refused here.
  RETURN_IF_FAILED(WriteEotFont(program, eot));
  record.fontRelId = Concat("rId", job_.NextObjectId().Suffix());
  return StorePart(name, eot, presentation_, record.fontRelId);
}

void PptxFonts::WritePptxEmbeddedFontList(PartWriter& presentation) const {
  const Vector<FontGroup> groups = GroupEmbeddedFonts();
  if (groups.empty()) return;
  presentation.Emit("<p:embeddedFontLst>");
  for (const FontGroup& faces : groups) WriteFont(presentation, faces);
  presentation.Emit("</p:embeddedFontLst>");
}

}  // namespace foliant
