/*
 * Writes the document properties parts of a package: core, extended and custom. The extended and
 * custom ones go through WriteProperties, which puts a shared frame around the pieces it is given;
 * the core part has its own root element and emits that itself. The three extended variants share
 * one part name, and a part that is there is not written again, so a package keeps the variant
 * written first.
 */
#include "writers/fixed/properties.h"

#include <array>
#include <ctime>

#include "host/host_call.h"
#include "job/ooxml.h"

namespace foliant {
namespace {

constexpr std::string_view kAppPart = "docProps/app.xml";
constexpr std::string_view kExtended = "extended-properties";
constexpr std::string_view kAppEnd =
    "<LinksUpToDate>false</LinksUpToDate><SharedDoc>false</SharedDoc>"
    "<HyperlinksChanged>false</HyperlinksChanged><AppVersion>14.0000</AppVersion>";

// For a four-digit year the text has 20 characters, such as 0000-00-00T00:00:00Z, so the 32 bytes
// hold it and its closing null.
String UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm fields{};
  // Fills the caller's own struct, where gmtime would use a static one that other threads could
  // overwrite.
  gmtime_r(&now, &fields);
  std::array<char, 32> text{};
  // strftime returns the length without the closing null, and that becomes the length of the
  // string.
  return {text.data(), std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &fields)};
}

/// `kind` names both the content type and the namespace.
template <typename... Pieces>
Part* WriteProperties(Job& job, std::string_view name, std::string_view kind,
                      const Pieces&... content) {
  constexpr std::string_view kSchemas = "http://schemas.openxmlformats.org/officeDocument/2006/";
  // One `kind` must fit both uses: "custom-properties" selects the content type here and ends the
  // default namespace below.
  return WritePartOnce(*job.package, name, OfficeContentType(kind), [&](PartWriter& part) {
    part.Emit(kXmlDeclaration, "<Properties xmlns=\"", kSchemas, kind, "\" xmlns:vt=\"", kSchemas,
              "docPropsVTypes\">", content..., "</Properties>");
  });
}

}  // namespace

Part* WriteCoreProperties(Job& job) {
  constexpr std::string_view kType = "application/vnd.openxmlformats-package.core-properties+xml";
  return WritePartOnce(*job.package, "docProps/core.xml", kType, [&job](PartWriter& part) {
    part.Emit(
        kXmlDeclaration,
        R"(<cp:coreProperties)"
        R"( xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties")"
        R"( xmlns:dc="http://purl.org/dc/elements/1.1/")"
        R"( xmlns:dcterms="http://purl.org/dc/terms/")"
        R"( xmlns:dcmitype="http://purl.org/dc/dcmitype/")"
        R"( xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">)");
    if (job.outputKind == OutputKind::Pptx) {
      part.Emit("<dc:title>PowerPoint Presentation</dc:title>");
    } else {
      // Taken once before the loop, so that both elements hold the same time even if the second
      // changes in between.
      const String now = UtcNow();
      for (const std::string_view element : {"dcterms:created", "dcterms:modified"}) {
        part.Emit('<', element, R"( xsi:type="dcterms:W3CDTF">)", now, "</", element, '>');
      }
    }
    part.Emit("</cp:coreProperties>");
  });
}

Part* WriteDocxAppProperties(Job& job) {
  return WriteProperties(job, kAppPart, kExtended,
                         "<Template>Normal_Wordconv.dotm</Template><TotalTime>0</TotalTime>"
                         "<Application>Microsoft Office Word</Application>"
                         "<DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>",
                         kAppEnd);
}

Part* WritePptxAppProperties(Job& job) {
  // Asked before WriteProperties looks for the part, so the host gets this call even when nothing
  // is written. Without a page list the slide count is 0.
  const ComPtr<IPageList> pages = AskObject(*job.sourceDocument, &IDocument::GetPages);
  return WriteProperties(
      job, kAppPart, kExtended,
      "<TotalTime>0</TotalTime><Application>Microsoft Office PowerPoint</Application>"
      "<PresentationFormat>Custom</PresentationFormat><Slides>",
      pages ? Ask(*pages, &IPageList::GetCount) : 0,
      "</Slides><Notes>0</Notes><HiddenSlides>0</HiddenSlides><ScaleCrop>false</ScaleCrop>",
      kAppEnd);
}

Part* WriteXlsxAppProperties(Job& job) {
  // The two vectors must agree. The first has size 2, for one heading and its count, and that
  // count of 1 is the size of the second, which lists the sheet names. Another sheet name would
  // change both numbers.
  return WriteProperties(job, kAppPart, kExtended,
                         "<Application>Microsoft Excel</Application>"
                         "<DocSecurity>0</DocSecurity><ScaleCrop>false</ScaleCrop>"
                         R"(<HeadingPairs><vt:vector size="2" baseType="variant">)"
                         "<vt:variant><vt:lpstr>Worksheets</vt:lpstr></vt:variant>"
                         "<vt:variant><vt:i4>1</vt:i4></vt:variant></vt:vector></HeadingPairs>"
                         R"(<TitlesOfParts><vt:vector size="1" baseType="lpstr">)"
                         "<vt:lpstr>Sheet1</vt:lpstr></vt:vector></TitlesOfParts>",
                         kAppEnd);
}

Part* WriteCustomProperties(Job& job) {
  // Without content pieces the root element comes out empty.
  return WriteProperties(job, "docProps/custom.xml", "custom-properties");
}

}  // namespace foliant
