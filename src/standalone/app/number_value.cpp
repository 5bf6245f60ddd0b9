#include "standalone/app/number_value.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/unicode.h"
#include "standalone/app/number_text.h"

namespace foliant::standalone {

std::u16string NumberValue::ToText() const {
  constexpr std::u16string_view kPlaceholder = u"%n";
  std::array<char, 32> digits{};
  std::to_chars(digits.data(), &digits.back(), value_ * scale_);

  std::u16string text = format_;
  if (const size_t place = text.find(kPlaceholder); place != text.npos) {
    text.replace(place, kPlaceholder.size(), platform::ToUtf16(digits.data()));
  }
  return text;
}

void NumberValue::SetFromText(std::u16string_view text) {
  std::u16string taken(text);
  std::erase_if(taken, [&](char16_t typed) { return allowed_.find(typed) == allowed_.npos; });
  if (const auto number = ParseNumber<double>(platform::ToUtf8(taken))) SetValue(*number / scale_);
}

HRESULT NumberValue::SetValue(double value) {
  if (std::isnan(value)) return E_INVALIDARG;
  value_ = std::clamp(value, minimum_, maximum_);
  return S_OK;
}

HRESULT NumberValue::Configure(double minimum, double maximum, double /*step*/,
                               int32_t /*precision*/, uint32_t /*unit*/, const char16_t* format,
                               double scale) {
  if (!(minimum <= maximum && scale > 0)) return E_INVALIDARG;
  RETURN_IF_FAILED(Keep(format_, format));
  minimum_ = minimum;
  maximum_ = maximum;
  scale_ = scale;
  return SetValue(value_);
}

}  // namespace foliant::standalone
