/*
 * Gathers, for each font program, what its drawn text shows about joining forms. Add receives each
 * text from ReadDrawnText, picks spans in horizontal writing mode with a letter that takes forms,
 * lays them out along their baseline and lets CountForms update the program's entry. Of finds that
 * entry by the font's address, which the kept reference stops from being reused.
 */
#include "standalone/fonts/drawn_forms.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "standalone/fonts/drawn_text.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

bool HasFormedLetter(const fz_text_span& span) {
  return std::ranges::any_of(std::span(span.items, static_cast<size_t>(span.len)),
                             [](const fz_text_item& item) {
                               return item.ucs > 0 && TakesForms(static_cast<char32_t>(item.ucs));
                             });
}

/// The glyphs of a span, placed along its baseline in the units of its text space.
std::vector<DrawnGlyph> LineOf(const fz_text_span& span, float em) {
  // A unit vector along the baseline; its dot product with an item's position gives the place on
  // the line. With a baseline straight up, an item at 50,70 lies at 70.
  const float alongX = span.trm.a / em;
  const float alongY = span.trm.b / em;
  std::vector<DrawnGlyph> line;
  for (const fz_text_item& item : std::span(span.items, static_cast<size_t>(span.len))) {
    // A glyph without a character stays in the line with empty text, so its place and advance are
    // not lost.
    const auto character = static_cast<char32_t>(std::max(item.ucs, 0));
    if (item.gid < 0) {
      // The further characters of a ligature.
      if (!line.empty() && character != 0) line.back().text += character;
      continue;
    }
    const float advance = Call(fz_advance_glyph, span.font, item.gid, 0) * em;
    line.push_back({item.gid, character != 0 ? std::u32string(1, character) : std::u32string{},
                    item.x * alongX + item.y * alongY, advance});
  }
  return line;
}

}  // namespace

DocumentForms::DocumentForms(pdf_document* document) {
  ReadDrawnText(document, [this](const fz_text& text) { Add(text); });
}

const DrawnForms* DocumentForms::Of(const fz_font* font) const {
  const auto found = programs_.find(font);
  return found == programs_.end() ? nullptr : &found->second.forms;
}

void DocumentForms::Add(const fz_text& text) {
  for (const fz_text_span* span = text.head; span; span = span->next) {
    const float em = std::hypot(span->trm.a, span->trm.b);
    if (!span->font || span->wmode != 0 || !(em > 0) || !HasFormedLetter(*span)) continue;
    // The entry is made only after the tests, so Of returns null for a font whose spans all failed
    // them.
    auto [entry, isNew] = programs_.try_emplace(span->font);
    if (isNew) entry->second.program = FontRef::Keep(span->font);
    CountForms(LineOf(*span, em), em, entry->second.forms);
  }
}

}  // namespace foliant::standalone
