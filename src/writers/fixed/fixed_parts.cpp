/*
 * Assembles an Office package around a main part that the caller writes, and supplies the parts
 * whose text comes ready-made from resources. WriteOfficePackage fixes the order: default content
 * types, then the caller's callback, then the property parts and the relations of the package
 * itself. The theme, settings, style and slide template functions stand apart from that sequence;
 * they turn a resource into text, flatten it and hand back the part, so that a caller can relate
 * to it.
 */
#include "writers/fixed/fixed_parts.h"

#include <algorithm>

#include "job/ooxml.h"
#include "utility/system/resources.h"
#include "writers/fixed/properties.h"

namespace foliant {
namespace {

// Shares the package's own relations with "rId2" to "rId4" in FinishPackage, so it must differ
// from those.
constexpr std::string_view kMainRelationId = "Z59582i4369ef06ou56066";

/// The resources of the type "PART".
enum class FixedXml : uint16_t {
  // TextOf casts these values to resource ids, so their order is binding: counting from 1,
  // SlideMaster is 7. An entry put in the middle would shift all that follow.
  DocxTheme = 1,
  PptxTheme,
  XlsxTheme,
  DocxSettings,
  DocxStyles,
  SlideLayout,
  SlideMaster
};

/// The resources are laid out for reading; the parts have neither line breaks nor indentation.
void EmitOnOneLine(PartWriter& part, std::string_view xml) {
  while (!xml.empty()) {
    const size_t lineEnd = xml.find('\n');
    part.Emit(xml.substr(0, lineEnd));
    // Skips from the line break to the next tag: "<a>", a break, two spaces and "<b/>" come out as
    // "<a><b/>". A continuation line must therefore begin with a tag, as anything before its first
    // '<' is dropped. Without a further break or tag, the clamp to the size empties the view and
    // ends the loop.
    xml.remove_prefix(std::min(xml.find('<', lineEnd), xml.size()));
  }
}

std::string_view TextOf(FixedXml content) {
  return FindOwnResource("PART", static_cast<uint16_t>(content)).value();
}

Part* WriteFixedPart(Job& job, std::string_view name, std::string_view type, std::string_view xml) {
  // The lambda captures a view, not a copy, so the text must stay alive until the part is written.
  return WritePartOnce(*job.package, name, OfficeContentType(type), [xml](PartWriter& part) {
    part.Emit(kXmlDeclaration);
    EmitOnOneLine(part, xml);
  });
}

Part* WriteFixedPart(Job& job, std::string_view name, std::string_view type, FixedXml content) {
  return WriteFixedPart(job, name, type, TextOf(content));
}

struct SlideTemplate {
  Part* layout;
  Part* master;
};

SlideTemplate WriteSlideTemplate(Job& job) {
  // Layout and master refer to each other, so both parts have to exist before either relation is
  // added.
  const SlideTemplate parts{WriteFixedPart(job, "ppt/slideLayouts/slideLayout.xml",
                                           "presentationml.slideLayout", FixedXml::SlideLayout),
                            WriteFixedPart(job, "ppt/slideLayouts/slideMasters/slideMaster.xml",
                                           "presentationml.slideMaster", FixedXml::SlideMaster)};
  // The package keeps an id once, so a second call adds nothing.
  PackageAddRelation(*job.package, parts.layout, "rId1", parts.master, relation::kSlideMaster);
  // Relation ids count per source part, so the master can use "rId1" as the layout does.
  PackageAddRelation(*job.package, parts.master, "rId1", parts.layout, relation::kSlideLayout);
  PackageAddRelation(*job.package, parts.master, "rId3", WritePptxTheme(job), relation::kTheme);
  return parts;
}

void RegisterDefaultContentTypes(Job& job) {
  Package& package = *job.package;
  const bool isPptx = job.outputKind == OutputKind::Pptx;
  PackageRegisterExtension(package, "png", "image/png");
  PackageRegisterExtension(package, "rels",
                           "application/vnd.openxmlformats-package.relationships+xml");
  // An extension's type holds for parts that declare none of their own. In a presentation, such an
  // .xml part counts as the main one.
  PackageRegisterExtension(
      package, "xml",
      isPptx ? OfficeContentType("presentationml.presentation.main") : "application/xml");
  if (job.outputKind == OutputKind::Docx) {
    PackageRegisterExtension(package, "odttf",
                             "application/vnd.openxmlformats-officedocument.obfuscatedFont");
  } else {
    PackageRegisterExtension(package, "fntdata", "application/x-fontdata");
  }
}

HRESULT FinishPackage(Job& job, Part* mainPart) {
  const auto relate = [&job](std::string_view id, const Part* target, std::string_view type) {
    PackageAddRelation(*job.package, nullptr, id, target, type);
  };
  relate(kMainRelationId, mainPart, relation::kOfficeDocument);
  relate("rId2", WriteCoreProperties(job), relation::kCoreProperties);
  switch (job.outputKind) {
    case OutputKind::Docx:
      relate("rId3", WriteDocxAppProperties(job), relation::kExtendedProperties);
      relate("rId4", WriteCustomProperties(job), relation::kCustomProperties);
      break;
    case OutputKind::Pptx:
      relate("rId3", WritePptxAppProperties(job), relation::kExtendedProperties);
      break;
    case OutputKind::Xlsx:
      relate("rId3", WriteXlsxAppProperties(job), relation::kExtendedProperties);
      break;
  }
  return job.CheckWrites();
}

}  // namespace

HRESULT WriteOfficePackage(Job& job, HRESULT (*writeMainPart)(Job& job, Part*& mainPart)) {
  RegisterDefaultContentTypes(job);
  Part* mainPart = nullptr;
  // On failure no property parts or package relations are written.
  RETURN_IF_FAILED(writeMainPart(job, mainPart));
  return FinishPackage(job, mainPart);
}

Part* WriteDocxTheme(Job& job) {
  return WriteFixedPart(job, "word/theme/theme1.xml", "theme", FixedXml::DocxTheme);
}

Part* WritePptxTheme(Job& job) {
  return WriteFixedPart(job, "ppt/slideLayouts/slideMasters/theme/theme.xml", "theme",
                        FixedXml::PptxTheme);
}

Part* WriteXlsxTheme(Job& job) {
  return WriteFixedPart(job, "xl/theme/theme1.xml", "theme", FixedXml::XlsxTheme);
}

Part* WriteDocxSettings(Job& job, bool embedsFonts) {
  String xml(TextOf(FixedXml::DocxSettings));
  // The schema of the settings fixes the order of elements, and this one comes before the tab
  // stop, which the resource must contain.
  if (embedsFonts) xml.insert(xml.find("<w:defaultTabStop"), "<w:embedTrueTypeFonts/>");
  return WriteFixedPart(job, "word/settings.xml", "wordprocessingml.settings", xml);
}

Part* WriteDocxStyles(Job& job) {
  return WriteFixedPart(job, "word/styles.xml", "wordprocessingml.styles", FixedXml::DocxStyles);
}

Part* WritePptxSlideLayout(Job& job) { return WriteSlideTemplate(job).layout; }

Part* WritePptxSlideMaster(Job& job) { return WriteSlideTemplate(job).master; }

}  // namespace foliant
