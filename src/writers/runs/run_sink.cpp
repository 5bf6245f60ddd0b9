/*
 * Goes from a character's graphic state to a colour id, and from there to a host colour that is
 * packed into one number.
 */
#include "writers/runs/run_sink.h"

namespace foliant {

HRESULT GetCharColor(IPageText& text, const GlyphInfo& glyph, std::optional<ColorRef>& color) {
  color.reset();
  TextGraphicState paint;
  RETURN_IF_FAILED(text.GetGraphicState(glyph.graphicStateIndex, &paint));
  // emplace() fills `color` before the lookup, so a failure may leave it set; go by the result.
  if ((paint.flags & TextGraphicState::kFilled) != 0)
    return GetTextColor(text, paint.fillColorId, color.emplace());
  if ((paint.flags & TextGraphicState::kStroked) != 0)
    return GetTextColor(text, paint.strokeColorId, color.emplace());
  return S_OK;
}

HRESULT GetTextColor(IPageText& text, uint32_t colorId, ColorRef& color) {
  ComPtr<IHostColor> hostColor;
  double opacity = 1;
  RETURN_IF_FAILED(text.GetColor(colorId, hostColor.Put(), &opacity));
  if (!hostColor) return E_FAIL;
  float red = 0;
  float green = 0;
  float blue = 0;
  RETURN_IF_FAILED(hostColor->GetRgb(&red, &green, &blue));
  const auto channel = [](float level) -> ColorRef { return Round<uint8_t>(level * 255); };
  // Red takes the lowest byte: red 1, green 0.2 and blue 0 give 0x0033FF.
  color = channel(red) | channel(green) << 8 | channel(blue) << 16;
  return S_OK;
}

}  // namespace foliant
