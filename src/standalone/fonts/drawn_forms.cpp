#include "standalone/fonts/drawn_forms.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

/// In the engine's way of deriving: it allocates the whole, zeroed, and sees the first member.
struct TextDevice {
  fz_device base;
  DocumentForms* forms;
  /// What the device could not take in; it ends the reading of the page.
  bool failed;
};

/// The engine calls the device between its own frames, which no exception may cross.
void Take(fz_device* device, const fz_text* text) noexcept {
  auto& self = *reinterpret_cast<TextDevice*>(device);
  if (self.failed || !text) return;
  try {
    self.forms->Add(*text);
  } catch (...) {
    self.failed = true;
  }
}

void FillText(fz_context* /*context*/, fz_device* device, const fz_text* text, fz_matrix /*ctm*/,
              fz_colorspace* /*space*/, const float* /*color*/, float /*alpha*/,
              fz_color_params /*params*/) {
  Take(device, text);
}

void StrokeText(fz_context* /*context*/, fz_device* device, const fz_text* text,
                const fz_stroke_state* /*pen*/, fz_matrix /*ctm*/, fz_colorspace* /*space*/,
                const float* /*color*/, float /*alpha*/, fz_color_params /*params*/) {
  Take(device, text);
}

void ClipText(fz_context* /*context*/, fz_device* device, const fz_text* text, fz_matrix /*ctm*/,
              fz_rect /*scissor*/) {
  Take(device, text);
}

void ClipStrokeText(fz_context* /*context*/, fz_device* device, const fz_text* text,
                    const fz_stroke_state* /*pen*/, fz_matrix /*ctm*/, fz_rect /*scissor*/) {
  Take(device, text);
}

void IgnoreText(fz_context* /*context*/, fz_device* device, const fz_text* text,
                fz_matrix /*ctm*/) {
  Take(device, text);
}

bool HasFormedLetter(const fz_text_span& span) {
  return std::ranges::any_of(std::span(span.items, static_cast<size_t>(span.len)),
                             [](const fz_text_item& item) {
                               return item.ucs > 0 && TakesForms(static_cast<char32_t>(item.ucs));
                             });
}

/// The glyphs of a span, placed along its baseline in the units of its text space.
std::vector<DrawnGlyph> LineOf(const fz_text_span& span, float em) {
  const float alongX = span.trm.a / em;
  const float alongY = span.trm.b / em;
  std::vector<DrawnGlyph> line;
  for (const fz_text_item& item : std::span(span.items, static_cast<size_t>(span.len))) {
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
  DeviceRef device(Call(fz_new_device_of_size, int{sizeof(TextDevice)}));
  auto& self = *reinterpret_cast<TextDevice*>(device.Get());
  self.forms = this;
  device->fill_text = FillText;
  device->stroke_text = StrokeText;
  device->clip_text = ClipText;
  device->clip_stroke_text = ClipStrokeText;
  device->ignore_text = IgnoreText;
  int pages = 0;
  Attempt([&] { pages = Call(fz_count_pages, &document->super); });
  for (int index = 0; index < pages; ++index) {
    ThrowIfCancelled();
    self.failed = false;
    Attempt([&] {
      const PageRef page(Call(fz_load_page, &document->super, index));
      Call(fz_run_page_contents, page.Get(), device.Get(), fz_identity, nullptr);
    });
  }
  Attempt([&] { Call(fz_close_device, device.Get()); });
}

const DrawnForms* DocumentForms::Of(const fz_font* font) const {
  const auto found = programs_.find(font);
  return found == programs_.end() ? nullptr : &found->second.forms;
}

void DocumentForms::Add(const fz_text& text) {
  for (const fz_text_span* span = text.head; span; span = span->next) {
    const float em = std::hypot(span->trm.a, span->trm.b);
    if (!span->font || span->wmode != 0 || !(em > 0) || !HasFormedLetter(*span)) continue;
    auto [entry, isNew] = programs_.try_emplace(span->font);
    if (isNew) entry->second.program = FontRef::Keep(span->font);
    CountForms(LineOf(*span, em), em, entry->second.forms);
  }
}

}  // namespace foliant::standalone
