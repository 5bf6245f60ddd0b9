#pragma once

// The file types that the registry, the associations and the icons know.

#include <array>
#include <cstdint>
#include <string_view>

namespace foliant::platform {

/// The program that opens a file or a URL with what the user has chosen for its type.
inline constexpr std::u16string_view kDesktopOpener = u"xdg-open";
/// In place of a program: the file itself is run.
inline constexpr std::u16string_view kRunsItself = u"%1";

struct FileType {
  std::u16string_view extension;
  std::u16string_view className;
  std::u16string_view mimeType;
  uint32_t iconColour;  ///< 0xRRGGBB.
  std::u16string_view program = kDesktopOpener;
};

inline constexpr auto kFileTypes = std::to_array<FileType>({
    {u".pdf", u"pdffile", u"application/pdf", 0xC62828},
    {u".docx", u"docxfile",
     u"application/vnd.openxmlformats-officedocument.wordprocessingml.document", 0x1565C0},
    {u".pptx", u"pptxfile",
     u"application/vnd.openxmlformats-officedocument.presentationml.presentation", 0xEF6C00},
    {u".xlsx", u"xlsxfile", u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
     0x2E7D32},
    {u".txt", u"txtfile", u"text/plain", 0x616161},
    {u".html", u"htmlfile", u"text/html", 0x00838F},
    {u".xml", u"xmlfile", u"text/xml", 0x00838F},
    {u".png", u"pngfile", u"image/png", 0x6A1B9A},
    {u".jpg", u"jpegfile", u"image/jpeg", 0x6A1B9A},
    {u".sh", u"shfile", u"application/x-sh", 0x212121, kRunsItself},
});

/// By its extension with the dot, or by its class, in any case. Null for an unknown one.
const FileType* FindFileType(std::u16string_view association);

}  // namespace foliant::platform
