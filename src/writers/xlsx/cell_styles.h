#pragma once

// A cell names its look by the id of a cell format, which names a font, a fill and a border by
// theirs. Equal looks share an id across the workbook.

#include <array>
#include <optional>
#include <span>

#include "analysis/run_metrics.h"
#include "analysis/tables/table_region.h"

namespace foliant {

/// A place in one of the lists of the styles part. 0 is what a plain cell has.
using StyleId = uint32_t;

struct XlsxFont {
  U16String name;
  int32_t size = 0;  ///< In points.
  ColorRef colour = 0;
  bool bold = false;
  bool italic = false;
  RunLine underline = RunLine::None;
  RunLine strike = RunLine::None;

  // NOLINTNEXTLINE(modernize-use-nullptr): the tool takes the synthesised 0 for a null pointer
  friend auto operator<=>(const XlsxFont&, const XlsxFont&) = default;
};

struct XlsxFill {
  /// Every workbook begins with two fills that are not solid.
  enum class Kind { None, Reserved, Solid };

  Kind kind = Kind::None;
  ColorRef colour = 0;

  // NOLINTNEXTLINE(modernize-use-nullptr): the tool takes the synthesised 0 for a null pointer
  friend auto operator<=>(const XlsxFill&, const XlsxFill&) = default;
};

/// The colour of each side that has a line, by CellSide.
using XlsxBorder = std::array<std::optional<ColorRef>, 4>;

enum class CellAlignment { Left, Right, Top, Bottom, Center };

std::string_view AlignmentName(CellAlignment alignment);

struct XlsxCellXf {
  StyleId fontId = 0;
  StyleId fillId = 0;
  StyleId borderId = 0;
  CellAlignment horizontal = CellAlignment::Left;
  CellAlignment vertical = CellAlignment::Bottom;
  int32_t indent = 0;
  bool wrapText = false;

  // NOLINTNEXTLINE(modernize-use-nullptr): the tool takes the synthesised 0 for a null pointer
  friend auto operator<=>(const XlsxCellXf&, const XlsxCellXf&) = default;
};

/// Numbers distinct styles in the order in which they come up.
template <typename Style>
class StyleRegistry {
 public:
  StyleRegistry(std::initializer_list<Style> seeds) {
    for (const Style& seed : seeds) FindOrAdd(seed);
  }

  StyleId FindOrAdd(const Style& style) {
    const auto [entry, isNew] = ids_.try_emplace(style, static_cast<StyleId>(entries_.size()));
    if (isNew) entries_.push_back(style);
    return entry->second;
  }

  bool Contains(const Style& style) const { return ids_.contains(style); }
  std::span<const Style> Entries() const { return entries_; }

 private:
  Vector<Style> entries_;
  Map<Style, StyleId> ids_;
};

/// The styles of one workbook.
class CellStyles {
 public:
  /// A font without a name is the plain one.
  StyleId AddXlsxFont(const XlsxFont& font);
  StyleId AddXlsxFill(ColorRef colour);
  /// Both are by CellSide. A side has a line unless its width is 0.
  StyleId AddXlsxBorder(const std::array<float, 4>& widths, const std::array<ColorRef, 4>& colours);
  /// Once the workbook is full of formats, cells with a new one stay plain.
  StyleId AddXlsxCellXf(const XlsxCellXf& format);

  std::span<const XlsxFont> Fonts() const { return fonts_.Entries(); }
  std::span<const XlsxFill> Fills() const { return fills_.Entries(); }
  std::span<const XlsxBorder> Borders() const { return borders_.Entries(); }
  std::span<const XlsxCellXf> CellXfs() const { return cellXfs_.Entries(); }

 private:
  StyleRegistry<XlsxFont> fonts_{{.name = u"Calibri", .size = 11}};
  StyleRegistry<XlsxFill> fills_{{XlsxFill::Kind::None}, {XlsxFill::Kind::Reserved}};
  StyleRegistry<XlsxBorder> borders_{XlsxBorder{}};
  StyleRegistry<XlsxCellXf> cellXfs_{XlsxCellXf{}};
};

}  // namespace foliant
