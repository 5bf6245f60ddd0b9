#include "standalone/pdf/image_encoder.h"

#include "standalone/pdf/png_writer.h"
#include "standalone/pdf/render.h"

namespace foliant::standalone {
namespace {

/// An A4 page scanned in grey at 600 dots per inch still fits.
constexpr double kMaxSamples = 40e6;

/// The engine halves an image while it decodes, as often as the size asked for allows.
PixmapRef Decode(fz_image& image) {
  const double channels =
      image.n > 1 || fz_colorspace_is_indexed(Engine(), image.colorspace) ? 3 : 1;
  float scale = 1;
  while (channels * image.w * image.h * scale * scale > kMaxSamples) scale /= 2;
  constexpr float kSlack = 0.9F;
  fz_matrix size = fz_scale(static_cast<float>(image.w) * scale * kSlack,
                            static_cast<float>(image.h) * scale * kSlack);
  PixmapRef pixels(Call(fz_get_pixmap_from_image, &image, nullptr, scale < 1 ? &size : nullptr,
                        nullptr, nullptr));
  if (pixels->w < 1 || pixels->h < 1) throw EngineError("the image has no pixels");
  return pixels;
}

PixmapRef ToGrayOrRgb(PixmapRef pixels) {
  fz_colorspace* space = pixels->colorspace;
  if (fz_colorspace_is_gray(Engine(), space) || fz_colorspace_is_rgb(Engine(), space))
    return pixels;
  return PixmapRef(Call(fz_convert_pixmap, pixels.Get(), fz_device_rgb(Engine()), nullptr, nullptr,
                        fz_default_color_params, 1));
}

PixmapRef OnePixel(ColorRef color) {
  PixmapRef pixel = MakeCanvas(1, 1);
  const ColorRef opaque = color | 0xFF000000;
  for (int i = 0; i < pixel->n; ++i) pixel->samples[i] = static_cast<uint8_t>(opaque >> (8 * i));
  return pixel;
}

}  // namespace

HRESULT EncodeImage(const Item& item, IStream& png) {
  fz_image& image = *item.image;
  PixmapRef colors;
  PixmapRef mask;
  Attempt([&] {
    if (image.imagemask) {
      colors = OnePixel(item.fill.color);
      mask = Decode(image);
      return;
    }
    PixmapRef decoded = Decode(image);
    // Without a colour space of its own, such as when the PDF names none, an image is coverage
    // only, and paints like a stencil.
    if (!decoded->colorspace) {
      colors = OnePixel(item.fill.color);
      mask = std::move(decoded);
      return;
    }
    colors = ToGrayOrRgb(std::move(decoded));
    if (image.mask) mask = Decode(*image.mask);
  });
  if (!colors) colors = MakeCanvas(1, 1);
  return WritePng(*colors, mask.Get(), png);
}

}  // namespace foliant::standalone
