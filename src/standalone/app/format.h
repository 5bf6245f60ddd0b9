/*
 * Ties each export format to its file extension and to the converter, command and operation names
 * that go with it, in a table known at compile time.
 */
#pragma once

#include <array>
#include <string_view>

namespace foliant::standalone {

enum class Format { Docx, Pptx, Xlsx };

/// The names under which the plug-in offers a format.
struct FormatNames {
  Format format;
  std::string_view extension;
  std::u16string_view converter;
  std::u16string_view command;
  std::u16string_view selectionCommand;
  std::u16string_view operation;
};

// The rows must stand in the order of the enumerators, because NamesOf uses the enumerator as the
// index: Pptx is 1 and picks the second row. A new format needs a row at its own position.
inline constexpr std::array<FormatNames, 3> kFormats{{
    {Format::Docx, ".docx", u"conv.exp.office.docx", u"cmd.pdf2docx", u"cmd.pdf2docxSel",
     u"op.document.exportToDOCX"},
    {Format::Pptx, ".pptx", u"conv.exp.office.pptx", u"cmd.pdf2pptx", u"cmd.pdf2pptxSel",
     u"op.document.exportToPPTX"},
    {Format::Xlsx, ".xlsx", u"conv.exp.office.xlsx", u"cmd.pdf2xlsx", u"cmd.pdf2xlsxSel",
     u"op.document.exportToXLSX"},
}};

constexpr const FormatNames& NamesOf(Format format) {
  return kFormats[static_cast<size_t>(format)];
}

}  // namespace foliant::standalone
