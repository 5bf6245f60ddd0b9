/*
 * Implements an engine device that paints nothing and reports the calls it gets to a Recorder. A
 * painting or clipping callback describes its arguments as a Mark and, where there is something to
 * draw, adds a closure that can repeat the call on another device. The closures outlive the
 * callback, so they hold owners of paths, texts, images, shades and pens, and copies of plain
 * values. AddInked, AddColored and AddClip build them, while Forward passes on calls that only end
 * something. Callbacks reach the recorder through Report, which keeps exceptions out of the
 * engine. ReviveRecordingDevice installs the callbacks.
 */
#include "standalone/pdf/recording_device.h"

#include <algorithm>
#include <array>

#include "standalone/pdf/engine_geometry.h"
#include "utility/numeric.h"

// The calls that paint are replayed straight through the device's function pointers: the engine's
// own wrappers would switch the device off at the first image that cannot be decoded.

namespace foliant::standalone {
namespace {

using Rgb = std::array<float, 3>;

/// In the engine's way of deriving: it allocates the whole, zeroed, and sees the first member.
struct RecordingDevice {
  // Must stay first: Self casts the engine's device pointer straight to this struct.
  fz_device base;
  Recorder* recorder;
  // A plain flag beside the colour, since no constructor runs on the engine's zeroed memory, and a
  // zero colour is black, not the absence of one.
  bool hasStencilColor;
  ColorRef stencilColor;
};

RecordingDevice& Self(fz_device* device) { return *reinterpret_cast<RecordingDevice*>(device); }

// The body has finished when this returns, so callbacks may capture their arguments by reference.
// Only the closures given to the recorder must copy what they use.
template <typename Body>
void Report(fz_device* device, const Body& body) {
  Recorder& recorder = *Self(device).recorder;
  recorder.Shielded([&] { body(recorder); });
}

fz_colorspace* DeviceRgb() { return fz_device_rgb(Engine()); }

// Gives black when there is no space or no values. Device RGB and grey are recognised by pointer
// and skip the conversion: grey 0.5 becomes {0.5, 0.5, 0.5}.
Rgb ToRgb(fz_colorspace* space, const float* values, fz_color_params params) {
  Rgb rgb{};
  if (!space || !values) return rgb;
  if (space == DeviceRgb()) return {values[0], values[1], values[2]};
  if (space == fz_device_gray(Engine())) return {values[0], values[0], values[0]};
  Attempt([&] { Call(fz_convert_color, space, values, DeviceRgb(), rgb.data(), nullptr, params); });
  return rgb;
}

// Packs red into the lowest byte: {1, 0.2, 0} gives 255 | 51 << 8, which is 0x0033FF. A stencil
// colour replaces the colour but not the alpha.
Paint ToPaint(fz_device* device, const Rgb& rgb, float alpha) {
  if (Self(device).hasStencilColor) return {Self(device).stencilColor, alpha};
  const auto byte = [&](size_t channel) { return ColorRef{Round<uint8_t>(rgb[channel] * 255)}; };
  return {byte(0) | byte(1) << 8 | byte(2) << 16, alpha};
}

Mark PathMark(const fz_path* path, const fz_stroke_state* pen, bool evenOdd, fz_matrix ctm) {
  const double reach = pen ? StrokeReach(path, *pen, ctm) : 0;
  // The outline is bounded without its pen, then widened by the pen's reach on all sides: 10 to 20
  // with a reach of 2 becomes 8 to 22. The conditional binds more loosely than the bitwise or, so
  // only fills can carry the even-odd flag.
  return {.bounds = ToRect(Call(fz_bound_path, path, nullptr, ctm)).Inflated(reach, reach),
          .ctm = ctm,
          .paintFlags = pen ? paint::kStroked : paint::kFilled | (evenOdd ? paint::kEvenOdd : 0),
          .path = path,
          .pen = pen};
}

Mark TextMark(const fz_text* text, const fz_stroke_state* pen, fz_matrix ctm) {
  const double reach = pen ? StrokeReach(nullptr, *pen, ctm) : 0;
  return {.bounds = ToRect(Call(fz_bound_text, text, nullptr, ctm)).Inflated(reach, reach),
          .ctm = ctm,
          .paintFlags = pen ? paint::kStroked : paint::kFilled,
          .text = text,
          .pen = pen};
}

Mark ImageMark(const fz_image* image, fz_matrix ctm) {
  // An image fills the unit square of its own space, so the matrix alone gives its bounds: a scale
  // of 200 by 100 moved to (50, 50) covers (50, 50) to (250, 150).
  return {.bounds = ToRect(fz_transform_rect(fz_unit_rect, ctm)), .ctm = ctm, .image = image};
}

int Unwrap(int value) { return value; }
// Yields the raw pointer while the closure goes on owning the object. An argument of another plain
// type, such as float, would match this overload better than the int one and fail to compile, so
// it needs an overload of its own.
auto* Unwrap(const auto& owner) { return owner.Get(); }

/// The colour that a painting call was given.
struct Ink {
  // This pointer and the next are borrowed for the length of the callback, so AddInked converts
  // the colour before it makes the closure.
  fz_colorspace* space;
  const float* values;
  float alpha;
  fz_color_params params;
};

/// Reports a call that paints with one colour. `arguments` are those between the device and the
/// matrix, with an owner in place of each pointer.
template <auto method, typename... Arguments>
void AddInked(fz_device* device, Mark mark, const Ink& ink, Arguments... arguments) {
  const Rgb rgb = ToRgb(ink.space, ink.values, ink.params);
  mark.paint = ToPaint(device, rgb, ink.alpha);
  // Naming the matrix and the alpha here keeps the mark and the ink, with their borrowed pointers,
  // out of the closure.
  Self(device).recorder->AddMark(mark, [=, ctm = mark.ctm, alpha = ink.alpha](fz_device* target) {
    // A device leaves the pointer null for a call it does not handle, and calling through it would
    // crash.
    if (!(target->*method)) return;
    // The colour was already converted with the original parameters, so it is sent as device RGB
    // with the default ones.
    Call(target->*method, target, Unwrap(arguments)..., ctm, DeviceRgb(), rgb.data(), alpha,
         fz_default_color_params);
  });
}

template <auto function, typename... Arguments>
void AddClip(Recorder& recorder, const Mark& mark, Arguments... arguments) {
  // Unlike painting, clipping goes through the engine's wrapper, so the target's own record of
  // open clips stays in step with the later pops. The infinite scissor leaves the shape alone to
  // limit the clip.
  recorder.BeginClip(mark, [=, ctm = mark.ctm](fz_device* target) {
    Call(function, target, Unwrap(arguments)..., ctm, fz_infinite_rect);
  });
}

void FillPath(fz_context*, fz_device* device, const fz_path* path, int evenOdd, fz_matrix ctm,
              fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  Report(device, [&](Recorder&) {
    // The trailing arguments must follow the order of the engine's function between device and
    // matrix. The even-odd rule goes in twice, once for the mark's flags and once for the replay.
    AddInked<&fz_device::fill_path>(device, PathMark(path, nullptr, evenOdd, ctm),
                                    {space, color, alpha, params}, PathRef::Keep(path), evenOdd);
  });
}

void StrokePath(fz_context*, fz_device* device, const fz_path* path, const fz_stroke_state* pen,
                fz_matrix ctm, fz_colorspace* space, const float* color, float alpha,
                fz_color_params params) {
  Report(device, [&](Recorder&) {
    AddInked<&fz_device::stroke_path>(device, PathMark(path, pen, false, ctm),
                                      {space, color, alpha, params}, PathRef::Keep(path),
                                      StrokeRef::Keep(pen));
  });
}

void FillText(fz_context*, fz_device* device, const fz_text* text, fz_matrix ctm,
              fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  Report(device, [&](Recorder&) {
    AddInked<&fz_device::fill_text>(device, TextMark(text, nullptr, ctm),
                                    {space, color, alpha, params}, TextRef::Keep(text));
  });
}

void StrokeText(fz_context*, fz_device* device, const fz_text* text, const fz_stroke_state* pen,
                fz_matrix ctm, fz_colorspace* space, const float* color, float alpha,
                fz_color_params params) {
  Report(device, [&](Recorder&) {
    AddInked<&fz_device::stroke_text>(device, TextMark(text, pen, ctm),
                                      {space, color, alpha, params}, TextRef::Keep(text),
                                      StrokeRef::Keep(pen));
  });
}

void IgnoreText(fz_context*, fz_device* device, const fz_text* text, fz_matrix ctm) {
  Report(device, [&](Recorder& recorder) {
    Mark mark = TextMark(text, nullptr, ctm);
    mark.paintFlags = 0;
    // With no flags and an empty call, the text is reported with its bounds but there is nothing
    // to replay. Invoking an empty std::function throws, so it has to be tested first.
    recorder.AddMark(mark, nullptr);
  });
}

void FillImageMask(fz_context*, fz_device* device, fz_image* image, fz_matrix ctm,
                   fz_colorspace* space, const float* color, float alpha, fz_color_params params) {
  Report(device, [&](Recorder&) {
    // A mask has a shape but no colours, so it is painted with the ink of the call, unlike
    // FillImage.
    AddInked<&fz_device::fill_image_mask>(device, ImageMark(image, ctm),
                                          {space, color, alpha, params}, ImageRef::Keep(image));
  });
}

/// Reports a call that paints an image or a shading, which bring their own colours.
template <auto method, typename Source>
void AddColored(Recorder& recorder, const Mark& mark, Source source, fz_color_params params) {
  // The alpha comes from the mark, so callers must set it there first. The colour parameters are
  // kept as given, because the source's colours have not been converted.
  recorder.AddMark(mark, [=, ctm = mark.ctm, alpha = mark.paint.alpha](fz_device* target) {
    if (target->*method) Call(target->*method, target, source.Get(), ctm, alpha, params);
  });
}

void FillImage(fz_context*, fz_device* device, fz_image* image, fz_matrix ctm, float alpha,
               fz_color_params params) {
  Report(device, [&](Recorder& recorder) {
    Mark mark = ImageMark(image, ctm);
    mark.paint.alpha = alpha;
    AddColored<&fz_device::fill_image>(recorder, mark, ImageRef::Keep(image), params);
  });
}

void FillShade(fz_context*, fz_device* device, fz_shade* shade, fz_matrix ctm, float alpha,
               fz_color_params params) {
  Report(device, [&](Recorder& recorder) {
    // One colour has to stand for the whole gradient, so the middle entry of its function table is
    // taken, entry 128 of 256. It is read only if the shade uses the table; otherwise the mark is
    // black.
    const float* middle = shade->function[std::size(shade->function) / 2];
    const Rgb rgb = shade->use_function ? ToRgb(shade->colorspace, middle, params) : Rgb{};
    const Mark mark{.bounds = ToRect(Call(fz_bound_shade, shade, ctm)),
                    .ctm = ctm,
                    .paint = ToPaint(device, rgb, alpha)};
    // The replay uses what Tabulated returns, which may be a copy of the shade with a sampled tint
    // transform in place of the costly original.
    AddColored<&fz_device::fill_shade>(recorder, mark, recorder.Shades().Tabulated(shade), params);
  });
}

void ClipPath(fz_context*, fz_device* device, const fz_path* path, int evenOdd, fz_matrix ctm,
              fz_rect /*scissor*/) {
  Report(device, [&](Recorder& recorder) {
    AddClip<fz_clip_path>(recorder, PathMark(path, nullptr, evenOdd, ctm), PathRef::Keep(path),
                          evenOdd);
  });
}

void ClipStrokePath(fz_context*, fz_device* device, const fz_path* path, const fz_stroke_state* pen,
                    fz_matrix ctm, fz_rect /*scissor*/) {
  Report(device, [&](Recorder& recorder) {
    AddClip<fz_clip_stroke_path>(recorder, PathMark(path, pen, false, ctm), PathRef::Keep(path),
                                 StrokeRef::Keep(pen));
  });
}

void ClipText(fz_context*, fz_device* device, const fz_text* text, fz_matrix ctm,
              fz_rect /*scissor*/) {
  Report(device, [&](Recorder& recorder) {
    AddClip<fz_clip_text>(recorder, TextMark(text, nullptr, ctm), TextRef::Keep(text));
  });
}

void ClipStrokeText(fz_context*, fz_device* device, const fz_text* text, const fz_stroke_state* pen,
                    fz_matrix ctm, fz_rect /*scissor*/) {
  Report(device, [&](Recorder& recorder) {
    AddClip<fz_clip_stroke_text>(recorder, TextMark(text, pen, ctm), TextRef::Keep(text),
                                 StrokeRef::Keep(pen));
  });
}

void ClipImageMask(fz_context*, fz_device* device, fz_image* image, fz_matrix ctm,
                   fz_rect /*scissor*/) {
  Report(device, [&](Recorder& recorder) {
    // The bounds are those of the whole image, even where the mask lets nothing through.
    AddClip<fz_clip_image_mask>(recorder, ImageMark(image, ctm), ImageRef::Keep(image));
  });
}

void BeginMask(fz_context*, fz_device* device, fz_rect area, int luminosity, fz_colorspace* space,
               const float* backdrop, fz_color_params params) {
  Report(device, [&](Recorder& recorder) {
    // The backdrop is converted now, since its values are borrowed; a missing one becomes black.
    recorder.BeginSoftMask([=, rgb = ToRgb(space, backdrop, params)](fz_device* target) {
      Call(fz_begin_mask, target, area, luminosity, DeviceRgb(), rgb.data(), params);
    });
  });
}

void BeginGroup(fz_context*, fz_device* device, fz_rect area, fz_colorspace* /*space*/,
                int isolated, int knockout, int blendMode, float alpha) {
  Report(device, [&](Recorder& recorder) {
    // The engine's number is taken over unchanged, so the enumerators of BlendMode must have the
    // engine's values.
    recorder.BeginGroup(BlendMode{blendMode}, alpha, [=](fz_device* target) {
      Call(fz_begin_group, target, area, nullptr, isolated, knockout, blendMode, alpha);
    });
  });
}

int BeginTile(fz_context*, fz_device* device, fz_rect area, fz_rect view, float xStep, float yStep,
              fz_matrix ctm, int /*cacheId*/) {
  Report(device, [&](Recorder& recorder) {
    // Replayed without a cache id: a target that found the tile in its cache would expect no
    // content, but the recorded content is sent regardless.
    recorder.BeginTile(
        [=](fz_device* target) { Call(fz_begin_tile, target, area, view, xStep, yStep, ctm); });
  });
  // Any other value would tell the engine that the tile's content is already at hand, and it would
  // not send the content to be recorded.
  constexpr int kNotCached = 0;
  return kNotCached;
}

// The method is a template argument so that each instance is a plain function, which the engine's
// function pointers require.
template <void (Recorder::*method)()>
void Forward(fz_context*, fz_device* device) {
  Report(device, [](Recorder& recorder) { (recorder.*method)(); });
}

}  // namespace

// Switching a device off clears its function pointers, so setting them again is enough; the
// recorder and the stencil colour lie outside the base and survive. A new callback must be added
// here to take effect.
void ReviveRecordingDevice(fz_device& device) {
  device.fill_path = FillPath;
  device.stroke_path = StrokePath;
  device.fill_text = FillText;
  device.stroke_text = StrokeText;
  device.ignore_text = IgnoreText;
  device.fill_image = FillImage;
  device.fill_image_mask = FillImageMask;
  device.fill_shade = FillShade;
  device.clip_path = ClipPath;
  device.clip_stroke_path = ClipStrokePath;
  device.clip_text = ClipText;
  device.clip_stroke_text = ClipStrokeText;
  device.clip_image_mask = ClipImageMask;
  // Also ends a soft mask: after end_mask the engine treats the mask as a clip, and closes it with
  // the same pop.
  device.pop_clip = Forward<&Recorder::EndClip>;
  device.begin_mask = BeginMask;
  device.end_mask = Forward<&Recorder::ApplySoftMask>;
  device.begin_group = BeginGroup;
  device.end_group = Forward<&Recorder::EndGroupOrTile>;
  device.begin_tile = BeginTile;
  device.end_tile = Forward<&Recorder::EndGroupOrTile>;
}

DeviceRef MakeRecordingDevice(Recorder& recorder, std::optional<ColorRef> stencilColor) {
  // Owned from the start, so a later exception still releases it. Callbacks that are not installed
  // stay null from the zeroed allocation, and the engine skips them.
  DeviceRef device(Call(fz_new_device_of_size, int{sizeof(RecordingDevice)}));
  RecordingDevice& self = Self(device.Get());
  self.recorder = &recorder;
  self.hasStencilColor = stencilColor.has_value();
  self.stencilColor = stencilColor.value_or(0);
  ReviveRecordingDevice(*device);
  return device;
}

}  // namespace foliant::standalone
