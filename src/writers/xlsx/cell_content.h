#pragma once

#include "job/options.h"
#include "writers/runs/run_sink.h"
#include "writers/xlsx/cell_styles.h"

namespace foliant {

/// The text of one cell while it is being collected.
class CellContent final : public RunSink {
 public:
  HRESULT WriteRun(const Run& run) override;

  /// Drops the breaks and the blank that join the last line to a next one, which the cell does
  /// not have.
  void DropLineEnd();

  /// Lowers the cell's indent to that of a paragraph. One without any takes the indent away.
  void AddIndent(int32_t twips);
  /// In the sheet's steps of 7 points.
  std::optional<int32_t> Indent() const { return indent_; }

  bool IsEmpty() const { return runs_.empty(); }
  /// That of the first run; without a name when there is none.
  const XlsxFont& Font() const { return font_; }
  /// The value, if the text is a number.
  std::optional<String> Number(const ConvertOptions& options) const;
  /// The runs, as the content of an inline string.
  String Markup() const;

  /// Cuts off the text that one cell cannot hold, and gives it as the content of another.
  CellContent TakeOverflow();

 private:
  struct RichRun {
    String properties;
    U16String text;
  };

  Vector<RichRun> runs_;
  XlsxFont font_;
  std::optional<int32_t> indent_;
};

/// For a run that is neither filled nor stroked, the colour is white.
HRESULT GetCharRenderColor(IPageText& text, const GlyphInfo& glyph, ColorRef& colour);

}  // namespace foliant
