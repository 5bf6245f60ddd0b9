/*
 * Turns fonts, fills, borders and cell formats into ids, with equal values sharing one. A cell
 * format is made of the ids of the other three, so those are added first.
 */
#include "writers/xlsx/cell_styles.h"

#include "writers/xlsx/sheet_limits.h"

namespace foliant {

std::string_view AlignmentName(CellAlignment alignment) {
  switch (alignment) {
    case CellAlignment::Left: return "left";
    case CellAlignment::Right: return "right";
    case CellAlignment::Top: return "top";
    case CellAlignment::Bottom: return "bottom";
    case CellAlignment::Center: return "center";
  }
  return {};
}

StyleId CellStyles::AddXlsxFont(const XlsxFont& font) {
  return font.name.empty() ? 0 : fonts_.FindOrAdd(font);
}

StyleId CellStyles::AddXlsxFill(ColorRef colour) {
  return fills_.FindOrAdd({XlsxFill::Kind::Solid, colour});
}

StyleId CellStyles::AddXlsxBorder(const std::array<float, 4>& widths,
                                  const std::array<ColorRef, 4>& colours) {
  XlsxBorder border;
  for (size_t side = 0; side < border.size(); ++side) {
    // The colour of a side without a line is dropped, so that it cannot make two equal borders
    // differ.
    if (widths[side] != 0) border[side] = colours[side];
  }
  return borders_.FindOrAdd(border);
}

StyleId CellStyles::AddXlsxCellXf(const XlsxCellXf& format) {
  // A full list still finds the formats that it holds.
  if (CellXfs().size() >= kMaxCellFormats && !cellXfs_.Contains(format)) return 0;
  return cellXfs_.FindOrAdd(format);
}

}  // namespace foliant
