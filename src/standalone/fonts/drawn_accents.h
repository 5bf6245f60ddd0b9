#pragma once

// The accents and other marks that the pages of a document draw over letters as glyphs apart, so
// that a program of our own can draw the character that a letter and its marks make as the page
// draws it.

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "geometry/matrix.h"
#include "standalone/pdf/engine.h"
#include "standalone/text/layers.h"

namespace foliant::standalone {

/// A glyph of a mark, placed as the page draws it over a letter.
struct PlacedMark {
  const fz_font* program = nullptr;
  int glyph = 0;
  /// From the mark's glyph space to the letter's; both have an em of 1.
  Matrix toLetter;
};

class DocumentAccents {
 public:
  /// The program and the glyph of a letter, and the text that it makes with its marks.
  using Key = std::tuple<const fz_font*, int, std::u32string>;

  /// Knows of no marks.
  DocumentAccents() = default;
  /// Reads the text of the pages of `pages`, by their index. A page that cannot be read adds what
  /// it could.
  DocumentAccents(pdf_document* document, const std::vector<int>& pages);

  /// For each letter and the text that it makes with its marks, the marks of the first place that
  /// draws it so, in painting order.
  const std::map<Key, std::vector<PlacedMark>>& Compositions() const { return compositions_; }

 private:
  struct DrawnGlyph {
    const fz_font* program = nullptr;
    int glyph = 0;
    /// From the glyph's space to the page's.
    Matrix matrix;
  };
  /// The direction of a baseline in whole degrees, and whether the glyphs on it are mirrored.
  using Direction = std::pair<int, bool>;

  void Add(const fz_text& text);
  void AttachPageAccents();

  /// The glyphs of the page, by their direction, placed with x along their baseline and y upward;
  /// each glyph's item is its place in `drawn_`.
  std::map<Direction, std::vector<Glyph>> page_;
  std::vector<DrawnGlyph> drawn_;
  /// The programs of `drawn_`, kept for as long as the page's glyphs are.
  std::map<const fz_font*, FontRef> pagePrograms_;
  std::map<Key, std::vector<PlacedMark>> compositions_;
  /// The programs of the compositions, kept so that no other takes their place in memory.
  std::map<const fz_font*, FontRef> programs_;
};

}  // namespace foliant::standalone
