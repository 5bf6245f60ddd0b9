#include "standalone/pdf/tabulated_shade.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace foliant::standalone {
namespace {

/// Points of the table along each colorant, by their count: the table stays near a few thousand
/// samples, finer where there are fewer colorants. More colorants than these are left as they are.
constexpr std::array<int, 5> kSteps = {0, 256, 33, 17, 9};

/// A tint transform sampled at the points of a regular grid, read between them multilinearly: a
/// transform that is linear in each colorant, as most are, comes out the same.
class TintTable {
 public:
  TintTable(fz_colorspace* space, int colorants)
      : colorants_(colorants),
        steps_(kSteps[static_cast<size_t>(colorants)]),
        channels_(Call(fz_colorspace_n, space->u.separation.base)) {
    size_t points = 1;
    for (int k = 0; k < colorants_; ++k) points *= static_cast<size_t>(steps_);
    values_.resize(points * static_cast<size_t>(channels_));
    std::array<float, FZ_MAX_COLORS> tint{};
    for (size_t point = 0; point < points; ++point) {
      size_t rest = point;
      for (int k = 0; k < colorants_; ++k) {
        tint[static_cast<size_t>(k)] =
            static_cast<float>(rest % static_cast<size_t>(steps_)) / static_cast<float>(steps_ - 1);
        rest /= static_cast<size_t>(steps_);
      }
      float* values = &values_[point * static_cast<size_t>(channels_)];
      RunInEngine([&] {
        space->u.separation.eval(Engine(), space->u.separation.tint, tint.data(), colorants_,
                                 values, channels_);
      });
    }
  }

  void Look(const float* tint, float* values) const {
    // The grid cell of the tint and where in it the tint lies, along each colorant.
    std::array<size_t, FZ_MAX_COLORS> cell{};
    std::array<float, FZ_MAX_COLORS> within{};
    for (int k = 0; k < colorants_; ++k) {
      const float place = std::clamp(tint[k], 0.0F, 1.0F) * static_cast<float>(steps_ - 1);
      const float floor = std::min(std::floor(place), static_cast<float>(steps_ - 2));
      cell[static_cast<size_t>(k)] = static_cast<size_t>(floor);
      within[static_cast<size_t>(k)] = place - floor;
    }
    std::fill_n(values, channels_, 0.0F);
    // Each corner of the cell weighs by how near the tint lies to it.
    for (unsigned corner = 0; corner < 1U << colorants_; ++corner) {
      float weight = 1;
      size_t point = 0;
      size_t stride = 1;
      for (int k = 0; k < colorants_; ++k) {
        const bool far = (corner >> k & 1U) != 0;
        const auto axis = static_cast<size_t>(k);
        weight *= far ? within[axis] : 1 - within[axis];
        point += (cell[axis] + (far ? 1 : 0)) * stride;
        stride *= static_cast<size_t>(steps_);
      }
      const float* sample = &values_[point * static_cast<size_t>(channels_)];
      for (int c = 0; c < channels_; ++c) values[c] += weight * sample[c];
    }
  }

 private:
  int colorants_;
  int steps_;
  int channels_;
  /// The colour in the base space of each grid point, the first colorant varying fastest.
  std::vector<float> values_;
};

// The engine's colour space keeps its transform behind an untyped pointer.
void LookUp(fz_context*, void* table, const float* tint, int, float* values, int) {
  static_cast<const TintTable*>(table)->Look(tint, values);
}
void DropTable(fz_context*, void* table) { delete static_cast<TintTable*>(table); }

/// Of the colorants of an axial, radial or mesh shade whose colours go through a tint transform;
/// 0 for any other shade. A shade of a function of two values owns its samples and stays.
int TintedColorants(const fz_shade& shade) {
  if (shade.type < FZ_LINEAR || shade.type > FZ_MESH_TYPE7 || !shade.colorspace) return 0;
  const fz_colorspace& space = *shade.colorspace;
  if (Call(fz_colorspace_is_device_n, shade.colorspace) == 0 || !space.u.separation.base ||
      !space.u.separation.eval) {
    return 0;
  }
  const int colorants = Call(fz_colorspace_n, shade.colorspace);
  return colorants < static_cast<int>(kSteps.size()) ? colorants : 0;
}

/// A copy of `shade` in `space`. It shares the mesh's data and owns what it holds of its own.
ShadeRef CopyIn(const fz_shade& shade, const ColorSpaceRef& space) {
  auto* copy = static_cast<fz_shade*>(Call(fz_calloc, size_t{1}, sizeof(fz_shade)));
  *copy = shade;
  copy->colorspace = nullptr;
  copy->buffer = nullptr;
  FZ_INIT_STORABLE(copy, 1, fz_drop_shade_imp);
  ShadeRef owner(copy);
  if (shade.buffer) {
    copy->buffer = static_cast<fz_compressed_buffer*>(
        Call(fz_calloc, size_t{1}, sizeof(fz_compressed_buffer)));
    copy->buffer->params = shade.buffer->params;
    copy->buffer->buffer = Call(fz_keep_buffer, shade.buffer->buffer);
  }
  copy->colorspace = Call(fz_keep_colorspace, space.Get());
  return owner;
}

/// A colour space of the colorants and the base of `space`, which reaches the base through a table.
ColorSpaceRef SampledSpace(fz_colorspace* space, int colorants) {
  auto table = std::make_unique<TintTable>(space, colorants);
  ColorSpaceRef sampled(Call(fz_new_colorspace, FZ_COLORSPACE_SEPARATION, space->flags, colorants,
                             Call(fz_colorspace_name, space)));
  sampled->u.separation.base = Call(fz_keep_colorspace, space->u.separation.base);
  sampled->u.separation.eval = LookUp;
  sampled->u.separation.drop = DropTable;
  sampled->u.separation.tint = table.release();
  for (int k = 0; k < colorants; ++k) {
    Call(fz_colorspace_name_colorant, sampled.Get(), k, Call(fz_colorspace_colorant, space, k));
  }
  return sampled;
}

}  // namespace

ShadeRef ShadeTables::Tabulated(fz_shade* shade) {
  if (!shade) return {};
  const int colorants = TintedColorants(*shade);
  if (colorants == 0) return ShadeRef::Keep(shade);
  auto known = std::ranges::find_if(
      spaces_, [shade](const auto& entry) { return entry.first.Get() == shade->colorspace; });
  if (known == spaces_.end()) {
    known = spaces_.emplace(spaces_.end(), ColorSpaceRef::Keep(shade->colorspace),
                            SampledSpace(shade->colorspace, colorants));
  }
  return CopyIn(*shade, known->second);
}

}  // namespace foliant::standalone
