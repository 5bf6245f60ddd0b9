#include "standalone/fonts/drawn_text.h"

#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

/// In the engine's way of deriving: it allocates the whole, zeroed, and sees the first member.
struct TextDevice {
  fz_device base;
  const std::function<void(const fz_text&)>* take;
  /// What the device could not take in; it ends the reading of the page.
  bool failed;
};

/// The engine calls the device between its own frames, which no exception may cross.
void Take(fz_device* device, const fz_text* text) noexcept {
  auto& self = *reinterpret_cast<TextDevice*>(device);
  if (self.failed || !text) return;
  try {
    (*self.take)(*text);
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

}  // namespace

void ReadDrawnText(pdf_document* document, const std::function<void(const fz_text&)>& take,
                   const std::function<void()>& pageDone) {
  DeviceRef device(Call(fz_new_device_of_size, int{sizeof(TextDevice)}));
  auto& self = *reinterpret_cast<TextDevice*>(device.Get());
  self.take = &take;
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
    if (pageDone) pageDone();
  }
  Attempt([&] { Call(fz_close_device, device.Get()); });
}

}  // namespace foliant::standalone
