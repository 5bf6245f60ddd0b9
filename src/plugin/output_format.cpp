/*
 * Keeps one table with everything that differs between the output formats on the host's side, from
 * file names and atoms to the function that writes the package. Other code either walks the whole
 * table, as the registration of the converters does, or picks one entry by its kind.
 */
#include "plugin/output_format.h"

#include <algorithm>

#include "plugin/option_keys.h"
#include "writers/package_writers.h"

namespace foliant {
namespace {

// The atoms are given as pointers to members of HostAtoms, because the table is fixed at compile
// time and their values come only at run time. The initializers must keep the order in which
// OutputFormat declares its members, and a member left out would silently be null or empty.
constexpr OutputFormat kFormats[] = {
    {
        .kind = OutputKind::Pptx,
        .extension = u"pptx",
        .mask = u"*.pptx",
        .mimeType = u"application/vnd.openxmlformats-officedocument.presentationml.presentation",
        .typeName = u"MS PowerPoint File",
        .title = u"MS PowerPoint Presentation",
        .filterText = &HostAtoms::powerpointFilter,
        .converterId = u"conv.exp.office.pptx",
        .operation = &HostAtoms::opExportToPptx,
        .optionsRoot = u"PPTXConvertOptionsRoot",
        .operationRoot = u"OperationRootPPTX",
        .optionKeys = option_key::kOfPptx,
        .dialogLayout = u"dlg.PPTXParams",
        .writePackage = WritePptxPackage,
    },
    {
        .kind = OutputKind::Docx,
        .extension = u"docx",
        .mask = u"*.docx",
        .mimeType = u"application/vnd.openxmlformats-officedocument.wordprocessingml.document",
        .typeName = u"MS Word File",
        .title = u"MS Word Document",
        .filterText = &HostAtoms::wordFilter,
        .converterId = u"conv.exp.office.docx",
        .operation = &HostAtoms::opExportToDocx,
        .optionsRoot = u"DOCXConvertOptionsRoot",
        .operationRoot = u"OperationRootDocX",
        .optionKeys = option_key::kOfDocx,
        .dialogLayout = u"dlg.DOCXParams",
        .writePackage = WriteDocxPackage,
    },
    {
        .kind = OutputKind::Xlsx,
        .extension = u"xlsx",
        .mask = u"*.xlsx",
        .mimeType = u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
        .typeName = u"MS Excel File",
        .title = u"MS Excel Workbook",
        .filterText = &HostAtoms::excelFilter,
        .converterId = u"conv.exp.office.xlsx",
        .operation = &HostAtoms::opExportToXlsx,
        .optionsRoot = u"XLSXConvertOptionsRoot",
        .operationRoot = u"OperationRootXLSX",
        .optionKeys = option_key::kOfXlsx,
        .dialogLayout = u"dlg.XLSXParams",
        .writePackage = WriteXlsxPackage,
    },
};

}  // namespace

// The span refers to the static table, so it and references to its entries stay valid while the
// module is loaded.
std::span<const OutputFormat> AllFormats() { return kFormats; }

// Needs an entry for the given kind, since the result of the search is used without a check. A new
// OutputKind therefore has to come with its entry in the table.
const OutputFormat& FormatOf(OutputKind kind) {
  return *std::ranges::find(kFormats, kind, &OutputFormat::kind);
}

}  // namespace foliant
