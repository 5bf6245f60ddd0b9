/*
 * Writes the styles part of a workbook from the fonts, fills, borders and cell formats gathered in
 * a CellStyles. WriteXlsxStyles opens the part and WriteStyleSheet sends each list through
 * WriteList with the function for one entry. The lists keep their stored order, because a cell
 * format names its font, fill and border by position in them. The order of the lists themselves is
 * fixed by the spreadsheet schema.
 */
#include "writers/xlsx/styles_part.h"

#include "job/ooxml.h"
#include "job/part_writer.h"

namespace foliant {
namespace {

void WriteFont(PartWriter& part, const XlsxFont& font) {
  part.Emit("<font>");
  if (font.bold) part.Emit("<b/>");
  if (font.italic) part.Emit("<i/>");
  // The strike element of a sheet is on or off, with no double form, so only a single line is
  // written.
  if (font.strike == RunLine::Single) part.Emit("<strike/>");
  if (font.underline == RunLine::Single) part.Emit("<u/>");
  if (font.underline == RunLine::Double) part.Emit(R"(<u val="double"/>)");
  // Sheet colours have alpha first, so FF in front of the six hex digits makes them opaque. The
  // name is the only free text here and therefore goes through XmlAttribute.
  part.Emit(R"(<sz val=")", font.size, R"("/><color rgb="FF)", ColorRefToHex(font.colour),
            R"("/><name val=")", XmlAttribute{font.name}, R"("/></font>)");
}

void WriteFill(PartWriter& part, const XlsxFill& fill) {
  if (fill.kind == XlsxFill::Kind::Solid) {
    // In a solid pattern it is the foreground colour that fills the cell.
    part.Emit(R"(<fill><patternFill patternType="solid"><fgColor rgb="FF)",
              ColorRefToHex(fill.colour), R"("/></patternFill></fill>)");
  } else {
    part.Emit(R"(<fill><patternFill patternType="none"/></fill>)");
  }
}

void WriteBorderSide(PartWriter& part, std::string_view side, std::optional<ColorRef> colour) {
  if (colour) {
    part.Emit('<', side, R"( style="thin"><color rgb="FF)", ColorRefToHex(*colour), R"("/></)",
              side, '>');
  } else {
    part.Emit('<', side, "/>");
  }
}

void WriteBorder(PartWriter& part, const XlsxBorder& border) {
  part.Emit("<border>");
  // The schema wants the sides in this order, whatever the order of the side constants, and a side
  // without a line still gets its empty element.
  WriteBorderSide(part, "left", border[kLeftSide]);
  WriteBorderSide(part, "right", border[kRightSide]);
  WriteBorderSide(part, "top", border[kTopSide]);
  WriteBorderSide(part, "bottom", border[kBottomSide]);
  part.Emit("<diagonal/></border>");
}

void WriteCellXf(PartWriter& part, const XlsxCellXf& format) {
  // The three ids are positions in the lists written before this one. Number format 0 is General.
  part.Emit(R"(<xf numFmtId="0" fillId=")", format.fillId, R"(" borderId=")", format.borderId,
            R"(" fontId=")", format.fontId,
            R"(" xfId="0" applyFill="1" applyBorder="1" applyAlignment="1">)");
  part.Emit(R"(<alignment horizontal=")", AlignmentName(format.horizontal), R"("  vertical=")",
            AlignmentName(format.vertical), R"(" wrapText=")", format.wrapText, R"(" indent=")",
            format.indent, R"("/></xf>)");
}

// The count comes from the same span as the entries, so the two agree. `attributes` follows the
// closing quote directly and must bring its own leading space: two fonts open with `<fonts
// count="2" x14ac:knownFonts="1">`.
template <typename Style>
void WriteList(PartWriter& part, std::string_view element, std::span<const Style> styles,
               void (*writeStyle)(PartWriter&, const Style&), std::string_view attributes = {}) {
  part.Emit('<', element, R"( count=")", styles.size(), '"', attributes, '>');
  for (const Style& style : styles) writeStyle(part, style);
  part.Emit("</", element, '>');
}

void WriteBuiltInStyles(PartWriter& part) {
  part.Emit(R"(<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/>)"
            R"(</cellStyles><dxfs count="0"/>)"
            R"(<tableStyles count="0" defaultTableStyle="TableStyleMedium2" )"
            R"(defaultPivotStyle="PivotStyleLight16"/>)");
  part.Emit(R"(<extLst><ext uri="{EB79DEF2-80B8-43e5-95BD-54CBDDF9020C}" xmlns:x14=")",
            xmlns::kSpreadsheet2010,
            R"("><x14:slicerStyles defaultSlicerStyle="SlicerStyleLight1"/></ext>)");
  part.Emit(
      R"(<ext uri="{9260A510-F301-46a8-8635-F512D64BE5F5}" xmlns:x15=")", xmlns::kSpreadsheet2013,
      R"("><x15:timelineStyles defaultTimelineStyle="TimeSlicerStyleLight1"/></ext></extLst>)");
}

void WriteStyleSheet(PartWriter& part, const CellStyles& styles) {
  part.Emit(kXmlDeclaration, R"(<styleSheet xmlns=")", xmlns::kSpreadsheet, R"(" xmlns:mc=")",
            xmlns::kMarkupCompatibility, R"(" mc:Ignorable="x14ac" xmlns:x14ac=")",
            xmlns::kSpreadsheet2010Attributes, R"(">)");
  // The attribute is a truth value, not a count.
  WriteList(part, "fonts", styles.Fonts(), WriteFont, R"( x14ac:knownFonts="1")");
  WriteList(part, "fills", styles.Fills(), WriteFill);
  WriteList(part, "borders", styles.Borders(), WriteBorder);
  // This single entry is what xfId="0" means in the cell formats and in the Normal style. It
  // points at font, fill and border 0, so each of those lists needs a first entry.
  part.Emit(R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/>)"
            "</cellStyleXfs>");
  WriteList(part, "cellXfs", styles.CellXfs(), WriteCellXf);
  WriteBuiltInStyles(part);
  part.Emit("</styleSheet>");
}

}  // namespace

Part* WriteXlsxStyles(Package& package, const CellStyles& styles) {
  return WritePartOnce(package, "xl/styles.xml", OfficeContentType("spreadsheetml.styles"),
                       [&styles](PartWriter& part) { WriteStyleSheet(part, styles); });
}

}  // namespace foliant
