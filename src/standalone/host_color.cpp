/*
 * Wraps one packed colour and its kind in an immutable COM object, whose getters hand out either
 * the packed value or three floats derived from it on each call.
 */
#include "standalone/host_color.h"

#include "utility/memory/com_object.h"

namespace foliant::standalone {
namespace {

class HostColor final : public ComObject<IHostColor> {
 public:
  HostColor(ColorRef rgb, ColorKind kind) : rgb_(rgb), kind_(kind) {}

  HRESULT GetKind(ColorKind* kind) override {
    if (!kind) return E_POINTER;
    *kind = kind_;
    return S_OK;
  }

  HRESULT GetRgb(float* red, float* green, float* blue) override {
    if (!red || !green || !blue) return E_POINTER;
    *red = Channel(0);
    *green = Channel(1);
    *blue = Channel(2);
    return S_OK;
  }

  HRESULT GetColorRef(ColorRef* color) override {
    if (!color) return E_POINTER;
    *color = rgb_;
    return S_OK;
  }

 private:
  // Red sits in the lowest byte, then green, then blue: 0x0080FF gives 255 / 255 = 1 for byte 0,
  // 128 / 255 = 0.502 for byte 1 and 0 for byte 2.
  float Channel(int byte) const { return static_cast<float>((rgb_ >> (8 * byte)) & 0xFF) / 255; }

  ColorRef rgb_;
  ColorKind kind_;
};

}  // namespace

ComPtr<IHostColor> MakeHostColor(ColorRef rgb, ColorKind kind) {
  return MakeCom<HostColor>(rgb, kind);
}

}  // namespace foliant::standalone
