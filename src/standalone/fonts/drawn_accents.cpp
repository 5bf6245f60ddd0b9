/*
 * Learns from drawn pages how marks painted as separate glyphs sit over letters. ReadDrawnText
 * passes each text to Add, which files the glyphs by baseline direction and records their program
 * and matrix; after each page, AttachPageAccents pairs marks with letters, stores the compositions
 * and empties the page's state. A glyph's item, its index in `drawn_`, links the two stages, so
 * the page's containers must be filled and cleared together.
 */
#include "standalone/fonts/drawn_accents.h"

#include <cmath>
#include <numbers>
#include <span>

#include "standalone/fonts/drawn_text.h"
#include "standalone/pdf/serve.h"
#include "standalone/text/characters.h"
#include "standalone/text/overprints.h"

namespace foliant::standalone {
namespace {

constexpr double kDegree = std::numbers::pi / 180;

/// From the page to a space whose x runs along the baseline of `trm` and whose y runs up its
/// glyphs, in the page's lengths.
Matrix AlongBaseline(const fz_matrix& trm, double em) {
  const double x = trm.a / em;
  const double y = trm.b / em;
  // Up the glyphs, square to the baseline.
  const double up = trm.a * trm.d - trm.b * trm.c < 0 ? -1 : 1;
  // The matrix leads from the baseline's space to the page, hence the inversion. A `trm` of
  // 12,0,0,12 gives the identity; 12,0,0,-12 makes `up` -1 and flips y.
  return Matrix{x, y, -y * up, x * up, 0, 0}.Invert();
}

}  // namespace

DocumentAccents::DocumentAccents(pdf_document* document, const std::vector<int>& pages) {
  ReadDrawnText(
      document, pages, [this](const fz_text& text) { Add(text); }, [this] { AttachPageAccents(); });
}

void DocumentAccents::Add(const fz_text& text) {
  for (const fz_text_span* span = text.head; span; span = span->next) {
    const double em = std::hypot(span->trm.a, span->trm.b);
    // The height square to the baseline: for 10,0,0,12 the em is 10 and the size 120 / 10 = 12. A
    // zero em gives NaN here, which the negated comparisons below also refuse.
    const double size = std::abs(span->trm.a * span->trm.d - span->trm.b * span->trm.c) / em;
    if (!span->font || span->wmode != 0 || !(em > 0) || !(size > 0)) continue;
    const Matrix toLayer = AlongBaseline(span->trm, em);
    // Rounding to whole degrees lets spans whose slant differs by a trace share one list.
    const Direction direction{
        static_cast<int>(std::lround(std::atan2(span->trm.b, span->trm.a) / kDegree)),
        toLayer.Determinant() < 0};
    std::vector<Glyph>& glyphs = page_[direction];
    pagePrograms_.try_emplace(span->font, FontRef::Keep(span->font));
    for (const fz_text_item& item : std::span(span->items, static_cast<size_t>(span->len))) {
      if (item.ucs <= 0) continue;
      const auto character = static_cast<char32_t>(item.ucs);
      if (item.gid < 0) {
        // The further characters of a ligature.
        if (!glyphs.empty() && glyphs.back().item + 1 == drawn_.size())
          glyphs.back().text += character;
        continue;
      }
      std::u32string shown = CleanText(std::u32string_view(&character, 1));
      if (shown.find_first_not_of(U' ') == std::u32string::npos) continue;
      const Matrix matrix{span->trm.a, span->trm.b, span->trm.c, span->trm.d, item.x, item.y};
      const PointD origin = toLayer.Map(PointD{item.x, item.y});
      const double advance = Call(fz_advance_glyph, span->font, item.gid, 0);
      glyphs.push_back({.text = std::move(shown),
                        .x = static_cast<float>(origin.x),
                        .y = static_cast<float>(origin.y),
                        .width = static_cast<float>(advance * em),
                        .size = static_cast<float>(size),
                        .item = static_cast<uint32_t>(drawn_.size())});
      // Pushed after the glyph, whose item was taken from the size before and so is this entry's
      // index.
      drawn_.push_back({span->font, item.gid, matrix});
    }
  }
}

void DocumentAccents::AttachPageAccents() {
  // By the letter's place in `drawn_`, the places of its marks.
  std::map<uint32_t, std::vector<uint32_t>> marks;
  for (auto& [direction, glyphs] : page_) {
    AttachAccents(glyphs, [&marks](const Glyph& letter, const Glyph& accent) {
      marks[letter.item].push_back(accent.item);
    });
    for (const Glyph& glyph : glyphs) {
      const auto found = marks.find(glyph.item);
      if (found == marks.end()) continue;
      const DrawnGlyph& letter = drawn_[glyph.item];
      const auto [entry, isNew] =
          compositions_.try_emplace({letter.program, letter.glyph, glyph.text});
      // The first place that draws a combination decides it; later ones are ignored.
      if (!isNew) continue;
      const Matrix toLetter = letter.matrix.Invert();
      programs_.try_emplace(letter.program, pagePrograms_.at(letter.program));
      for (const uint32_t index : found->second) {
        const DrawnGlyph& mark = drawn_[index];
        programs_.try_emplace(mark.program, pagePrograms_.at(mark.program));
        // Goes from the mark's space to the page, then into the letter's. A letter at 100,200 and
        // a mark at 103,205, both upright at size 10, give an offset of 0.3,0.5.
        entry->second.push_back({mark.program, mark.glyph, mark.matrix.Concat(toLetter)});
      }
    }
  }
  // Indices start again at 0 on the next page. Programs used by compositions live on through
  // `programs_`.
  page_.clear();
  drawn_.clear();
  pagePrograms_.clear();
}

}  // namespace foliant::standalone
