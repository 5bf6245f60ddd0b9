#include "standalone/fonts/drawn_text.h"

#include <map>
#include <numeric>

#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

/// How deep resources within resources are searched; deeper ones are taken to draw.
constexpr int kDeepestResources = 8;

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

/// Whether resources may draw text in a font that is sought, found once for each stream that they
/// share.
class FontSearch {
 public:
  explicit FontSearch(const std::function<bool(pdf_obj*)>& sought) : sought_(sought) {}

  bool MayDraw(pdf_obj* resources, int depth = 0);

 private:
  /// A form, a tiling pattern or a soft mask's group; whatever else has no resources of its own.
  bool MayDrawIn(pdf_obj* stream, int depth);

  const std::function<bool(pdf_obj*)>& sought_;
  std::map<int, bool> streams_;
};

bool FontSearch::MayDraw(pdf_obj* resources, int depth) {
  if (!resources) return false;
  if (depth > kDeepestResources) return true;
  pdf_obj* fonts = Lookup(resources, "Font");
  for (int i = 0; i < Call(pdf_dict_len, fonts); ++i) {
    if (sought_(Call(pdf_dict_get_val, fonts, i))) return true;
  }
  pdf_obj* states = Lookup(resources, "ExtGState");
  for (int i = 0; i < Call(pdf_dict_len, states); ++i) {
    pdf_obj* state = Call(pdf_dict_get_val, states, i);
    pdf_obj* font = Call(pdf_array_get, Lookup(state, "Font"), 0);
    if ((font && sought_(font)) || MayDrawIn(Lookup(state, "SMask/G"), depth)) return true;
  }
  for (const char* kind : {"XObject", "Pattern"}) {
    pdf_obj* objects = Lookup(resources, kind);
    for (int i = 0; i < Call(pdf_dict_len, objects); ++i) {
      if (MayDrawIn(Call(pdf_dict_get_val, objects, i), depth)) return true;
    }
  }
  return false;
}

bool FontSearch::MayDrawIn(pdf_obj* stream, int depth) {
  if (!Call(pdf_is_stream, stream)) return false;
  // A stream that paints itself is taken to draw while it is searched.
  const auto [known, isNew] = streams_.try_emplace(Call(pdf_to_num, stream), true);
  if (!isNew) return known->second;
  known->second = MayDraw(Lookup(stream, "Resources"), depth + 1);
  return known->second;
}

/// As the engine runs a page's contents for a view, without loading the page's annotations and
/// links, which the contents do not draw.
void RunContents(pdf_document* document, int index, fz_device& device) {
  pdf_obj* page = Call(pdf_lookup_page_obj, document, index);
  fz_rect box;
  fz_matrix matrix;
  Call(pdf_page_obj_transform, page, &box, &matrix);
  const ProcessorRef processor(Call(pdf_new_run_processor, &device, matrix, "View", nullptr,
                                    DefaultSpacesRef(Call(fz_new_default_colorspaces)).Get(),
                                    nullptr));
  Call(pdf_process_contents, processor.Get(), document,
       Call(pdf_dict_get_inheritable, page, PDF_NAME(Resources)), Lookup(page, "Contents"),
       nullptr);
  Call(pdf_close_processor, processor.Get());
}

int CountPages(pdf_document* document) {
  int pages = 0;
  Attempt([&] { pages = Call(fz_count_pages, &document->super); });
  return pages;
}

}  // namespace

void ReadDrawnText(pdf_document* document, const std::function<void(const fz_text&)>& take,
                   const std::function<void()>& pageDone) {
  std::vector<int> pages(static_cast<size_t>(CountPages(document)));
  std::iota(pages.begin(), pages.end(), 0);
  ReadDrawnText(document, pages, take, pageDone);
}

void ReadDrawnText(pdf_document* document, const std::vector<int>& pages,
                   const std::function<void(const fz_text&)>& take,
                   const std::function<void()>& pageDone) {
  DeviceRef device(Call(fz_new_device_of_size, int{sizeof(TextDevice)}));
  auto& self = *reinterpret_cast<TextDevice*>(device.Get());
  self.take = &take;
  device->fill_text = FillText;
  device->stroke_text = StrokeText;
  device->clip_text = ClipText;
  device->clip_stroke_text = ClipStrokeText;
  device->ignore_text = IgnoreText;
  for (const int index : pages) {
    ThrowIfCancelled();
    self.failed = false;
    Attempt([&] { RunContents(document, index, *device); });
    if (pageDone) pageDone();
  }
  Attempt([&] { Call(fz_close_device, device.Get()); });
}

FontObject FontObjectOf(pdf_obj* dictionary) {
  const int number = Call(pdf_to_num, dictionary);
  return {number, number == 0 ? dictionary : nullptr};
}

std::vector<int> PagesDrawingFonts(pdf_document* document,
                                   const std::function<bool(pdf_obj*)>& sought) {
  FontSearch search(sought);
  std::vector<int> drawing;
  const int pages = CountPages(document);
  for (int index = 0; index < pages; ++index) {
    bool draws = true;
    Attempt([&] {
      pdf_obj* page = Call(pdf_lookup_page_obj, document, index);
      draws = search.MayDraw(Call(pdf_dict_get_inheritable, page, PDF_NAME(Resources)));
    });
    if (draws) drawing.push_back(index);
  }
  return drawing;
}

}  // namespace foliant::standalone
