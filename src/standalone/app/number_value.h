#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "host/controls.h"
#include "standalone/host_entry.h"

namespace foliant::standalone {

/// The number behind an edit. It stays within its range.
class NumberValue final : public ComObject<INumberValue> {
 public:
  /// The number in its display format, such as "96 dpi".
  std::u16string ToText() const;
  /// Reads the allowed characters of `text`. When they make no number, the value stays.
  void SetFromText(std::u16string_view text);

  HRESULT GetValue(double* value) override { return Give(value, value_); }
  HRESULT SetValue(double value) override;
  HRESULT Configure(double minimum, double maximum, double step, int32_t precision, uint32_t unit,
                    const char16_t* format, double scale) override;
  HRESULT SetAllowedCharacters(const char16_t* characters) override {
    return Keep(allowed_, characters);
  }

 private:
  double value_ = 0;
  double minimum_ = std::numeric_limits<double>::lowest();
  double maximum_ = std::numeric_limits<double>::max();
  double scale_ = 1;
  std::u16string format_ = u"%n";
  std::u16string allowed_ = u"0123456789.-";
};

}  // namespace foliant::standalone
