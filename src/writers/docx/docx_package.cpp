/*
 * Writes the main document part of a Word package and ties the theme, settings, styles and font
 * table to it. WriteOfficePackage is handed WriteDocxDocumentPart, which emits the root element,
 * lets each page add its markup to the body, and closes the part before it adds the relationships.
 * One DocxDocument serves all the pages, so fonts, pictures and sections are shared between them.
 */
#include <array>

#include "job/ooxml.h"
#include "writers/docx/docx_page.h"
#include "writers/fixed/fixed_parts.h"
#include "writers/package_writers.h"

namespace foliant {
namespace {

struct Namespace {
  std::string_view prefix;
  std::string_view name;
};

// Declared once on the root, so that markup anywhere in the body can use these prefixes. Those
// listed in mc:Ignorable, and mc itself, must stay among them, or the document is not valid.
constexpr auto kNamespaces = std::to_array<Namespace>({
    {"wpc", "http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas"},
    {"mc", xmlns::kMarkupCompatibility},
    {"o", "urn:schemas-microsoft-com:office:office"},
    {"r", xmlns::kRelationships},
    {"m", "http://schemas.openxmlformats.org/officeDocument/2006/math"},
    {"v", "urn:schemas-microsoft-com:vml"},
    {"wp14", "http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing"},
    {"wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"w10", "urn:schemas-microsoft-com:office:word"},
    {"w", xmlns::kWord},
    {"w14", xmlns::kWord2010},
    {"w15", "http://schemas.microsoft.com/office/word/2012/wordml"},
    {"wpg", "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"},
    {"wpi", "http://schemas.microsoft.com/office/word/2010/wordprocessingInk"},
    {"wne", "http://schemas.microsoft.com/office/word/2006/wordml"},
    {"wps", xmlns::kWordShape},
    {"a", xmlns::kDrawing},
});

void BeginDocument(Job& job) {
  job.Emit(kXmlDeclaration, "<w:document ");
  // Each declaration ends with a blank, which parts it from the next one and the last from
  // mc:Ignorable.
  for (const Namespace& used : kNamespaces)
    job.Emit("xmlns:", used.prefix, "=\"", used.name, "\" ");
  job.Emit(R"(mc:Ignorable="w14 w15 wp14" xml:space="preserve" xml:embedTrueTypeFonts="1">)",
           "<w:body>");
}

HRESULT WriteDocxPages(Job& job, DocxDocument& document) {
  return ForEachPage(job, [&](Page page) { return WriteDocxPage(document, std::move(page)); });
}

HRESULT WriteDocxDocumentPart(Job& job, Part*& written) {
  // Declared outside the page loop because its fontParts are still needed for the settings and the
  // font table, after the last page.
  DocxDocument document(job);
  PagePart part(job, "word/document.xml", OfficeContentType("wordprocessingml.document.main"));
  // Set before the first early return, so the caller has the part even when a page fails.
  written = part.GetPart();
  BeginDocument(job);
  RETURN_IF_FAILED(WriteDocxPages(job, document));
  job.Emit("</w:body></w:document>");
  RETURN_IF_FAILED(part.Close());

  Package& package = *job.package;
  PackageAddRelation(package, written, "rId1", WriteDocxTheme(job), relation::kTheme);
  PackageAddRelation(package, written, "rId2",
                     WriteDocxSettings(job, document.fontParts.AnyEmbedded()), relation::kSettings);
  PackageAddRelation(package, written, "rId3", WriteDocxStyles(job), relation::kStyles);
  // Comes after the pages, which share these fontParts while they are written.
  PackageAddRelation(package, written, "rId4", document.fontParts.WriteDocxFontTable(),
                     relation::kFontTable);
  job.hyperlinks.MoveToRelationships(package, written);
  // The results of the Emit calls are not looked at here; this check stands for them at the end.
  return job.CheckWrites();
}

}  // namespace

HRESULT WriteDocxPackage(Job& job) { return WriteOfficePackage(job, WriteDocxDocumentPart); }

}  // namespace foliant
