#pragma once

// The names that Office Open XML gives to content types, namespaces and relationships.

#include <string_view>

#include "job/xml_text.h"

namespace foliant {

/// The content type of a part, from its short name such as "theme" or "presentationml.slide".
inline String OfficeContentType(std::string_view name) {
  return Concat("application/vnd.openxmlformats-officedocument.", name, "+xml");
}

namespace xmlns {
inline constexpr std::string_view kDrawing =
    "http://schemas.openxmlformats.org/drawingml/2006/main";
inline constexpr std::string_view kDrawing2010 =
    "http://schemas.microsoft.com/office/drawing/2010/main";
inline constexpr std::string_view kMarkupCompatibility =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";
inline constexpr std::string_view kPicture =
    "http://schemas.openxmlformats.org/drawingml/2006/picture";
inline constexpr std::string_view kPresentation =
    "http://schemas.openxmlformats.org/presentationml/2006/main";
inline constexpr std::string_view kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr std::string_view kSpreadsheet =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr std::string_view kSpreadsheet2010 =
    "http://schemas.microsoft.com/office/spreadsheetml/2009/9/main";
inline constexpr std::string_view kSpreadsheet2010Attributes =
    "http://schemas.microsoft.com/office/spreadsheetml/2009/9/ac";
inline constexpr std::string_view kSpreadsheet2013 =
    "http://schemas.microsoft.com/office/spreadsheetml/2010/11/main";
inline constexpr std::string_view kWord =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view kWord2010 =
    "http://schemas.microsoft.com/office/word/2010/wordml";
inline constexpr std::string_view kWordShape =
    "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
}  // namespace xmlns

namespace relation {
#define FOLIANT_RELATION(name) \
  "http://schemas.openxmlformats.org/officeDocument/2006/relationships/" name
inline constexpr std::string_view kCustomProperties = FOLIANT_RELATION("custom-properties");
inline constexpr std::string_view kExtendedProperties = FOLIANT_RELATION("extended-properties");
inline constexpr std::string_view kFont = FOLIANT_RELATION("font");
inline constexpr std::string_view kFontTable = FOLIANT_RELATION("fontTable");
inline constexpr std::string_view kHyperlink = FOLIANT_RELATION("hyperlink");
inline constexpr std::string_view kImage = FOLIANT_RELATION("image");
inline constexpr std::string_view kOfficeDocument = FOLIANT_RELATION("officeDocument");
inline constexpr std::string_view kSettings = FOLIANT_RELATION("settings");
inline constexpr std::string_view kSlide = FOLIANT_RELATION("slide");
inline constexpr std::string_view kSlideLayout = FOLIANT_RELATION("slideLayout");
inline constexpr std::string_view kSlideMaster = FOLIANT_RELATION("slideMaster");
inline constexpr std::string_view kStyles = FOLIANT_RELATION("styles");
inline constexpr std::string_view kTheme = FOLIANT_RELATION("theme");
inline constexpr std::string_view kWorksheet = FOLIANT_RELATION("worksheet");
#undef FOLIANT_RELATION
inline constexpr std::string_view kCoreProperties =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";
}  // namespace relation

}  // namespace foliant
