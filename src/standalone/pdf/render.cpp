/*
 * Draws chosen items by replaying their recorded calls. RenderItems fits the items' area into a
 * canvas of limited size and hands the adjusted matrix to DrawItems, which sends everything
 * through one Player to one draw device. The Player tracks which clips are pushed on that device,
 * so they must be unwound with SetClip(nullptr) before it is closed.
 */
#include "standalone/pdf/render.h"

#include <algorithm>

#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/serve.h"
#include "utility/numeric.h"

namespace foliant::standalone {
namespace {

/// An A4 page at 300 dots per inch still fits.
constexpr double kMaxPixels = 12e6;
// Catches long, thin areas that pass the pixel limit: 100000 by 10 is only a million pixels.
constexpr int kMaxSide = 16384;
/// Around the items, in the units of their content.
constexpr double kMargin = 1;

/// Sends items to a device. Neighbours share most of their clips, which are pushed only once.
class Player {
 public:
  Player(fz_device* device, ItemFilter& filter) : device_(device), filter_(filter) {}

  void Play(const Content& content, size_t index) {
    filter_.Enter(index, [&] {
      const Item& item = content.items[index];
      SetClip(item.clip);
      Send(item.calls);
      if (!item.form) return;
      for (size_t i = 0; i < item.form->items.size(); ++i) Play(*item.form, i);
      // The children may have left clips pushed inside the form's group, which must go before the
      // group is closed.
      SetClip(item.clip);
      Send(item.form->closingCalls);
    });
  }

  // Pops until the current clip is shallower than the wanted one or equal to it, then pushes the
  // missing ones from the outside in. From A>B to A>C it pops B, keeps A and pushes C.
  void SetClip(const Clip* wanted) {
    if (wanted == clip_) return;
    if (clip_ && (!wanted || clip_->depth >= wanted->depth)) {
      Attempt([&] { Call(fz_pop_clip, device_); });
      clip_ = clip_->shape.clip;
      SetClip(wanted);
    } else {
      SetClip(wanted->shape.clip);
      Send(wanted->shape.calls);
      clip_ = wanted;
    }
  }

 private:
  void Send(const std::vector<DeviceCall>& calls) {
    for (const DeviceCall& call : calls) {
      ThrowIfCancelled();
      Attempt([&] { call(device_); });
    }
  }

  fz_device* device_;
  ItemFilter& filter_;
  const Clip* clip_ = nullptr;
};

}  // namespace

void DrawItems(const Content& content, std::span<const uint32_t> indices, ItemFilter& filter,
               const Matrix& toPixels, fz_pixmap& pixmap) {
  std::vector<uint32_t> ordered(indices.begin(), indices.end());
  // Index order is painting order. Duplicates are kept and drawn again.
  std::ranges::sort(ordered);

  const DeviceRef device(Call(fz_new_draw_device, ToEngine(toPixels), &pixmap));
  Player player(device.Get(), filter);
  for (const uint32_t index : ordered) player.Play(content, index);
  player.SetClip(nullptr);
  Attempt([&] { Call(fz_close_device, device.Get()); });
}

PixmapRef RenderItems(const Content& content, std::span<const uint32_t> indices, ItemFilter& filter,
                      const RectD& clip, const Matrix& toPixels) {
  if (indices.empty()) return MakeCanvas(1, 1);
  RectD area = content.items[indices.front()].bounds;
  for (const uint32_t index : indices) area = area.Union(content.items[index].bounds);
  area = area.Inflated(kMargin, kMargin).Intersection(clip);
  const RectD pixels = toPixels.MapBoundsD(area);
  if (area.IsEmpty() || pixels.IsEmpty() || !std::isfinite(pixels.Area())) return MakeCanvas(1, 1);

  // The root spreads the reduction over both sides: 8000 by 6000 is 48 million pixels, so each
  // side is halved.
  const double reduction = std::min(1.0, std::sqrt(kMaxPixels / pixels.Area()));
  const int width = std::clamp(Round(pixels.Width() * reduction), 1, kMaxSide);
  const int height = std::clamp(Round(pixels.Height() * reduction), 1, kMaxSide);
  // Scales by the rounded sizes, not by the reduction, so the area fills the canvas exactly.
  const Matrix toCanvas =
      toPixels.Concat(Matrix::Translation(-pixels.left, -pixels.top))
          .Concat(Matrix::Scaling(width / pixels.Width(), height / pixels.Height()));

  PixmapRef canvas = MakeCanvas(width, height);
  DrawItems(content, indices, filter, toCanvas, *canvas);
  return canvas;
}

PixmapRef MakeCanvas(int width, int height) {
  PixmapRef canvas(Call(fz_new_pixmap, fz_device_rgb(Engine()), width, height, nullptr, 1));
  Call(fz_clear_pixmap, canvas.Get());
  return canvas;
}

}  // namespace foliant::standalone
