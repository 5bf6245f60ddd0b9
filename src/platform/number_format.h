#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/user_locale.h"

namespace foliant::platform {

enum class NegativeOrder : uint32_t { Parentheses, Before, BeforeWithBlank, After, AfterWithBlank };

/// How a locale writes numbers. As it stands, it is US English.
struct LocaleNumbers {
  uint32_t fractionDigits = 2;
  bool leadingZero = true;
  NegativeOrder negativeOrder = NegativeOrder::Before;
  std::u16string decimalSeparator = u".";
  std::u16string thousandsSeparator = u",";
  std::u16string negativeSign = u"-";
  /// The sizes of the groups from the right, such as "3;2;0". A final 0 repeats the last size.
  std::u16string grouping = u"3;0";
};

/// Knows LOCALE_USER_DEFAULT, where C and POSIX count as US English, and kLocaleUsEnglish.
std::optional<LocaleNumbers> GetLocaleNumbers(LCID locale);

struct NumberFormat {
  uint32_t fractionDigits = 0;
  bool leadingZero = true;
  /// Each decimal digit is the size of a group, from the right, and the last repeats unless it is
  /// 0: so 3 gives 1,234,567, 30 gives 1234,567 and 32 gives 12,34,567.
  uint32_t grouping = 0;
  std::u16string_view decimalSeparator;
  std::u16string_view thousandsSeparator;
  std::u16string_view negativeSign;
  NegativeOrder negativeOrder = NegativeOrder::Before;
};

/// Rewrites `number`, rounded to the format's digits. Nothing unless it is digits with at most a
/// leading '-' and one '.'.
std::optional<std::u16string> GetNumberFormat(std::u16string_view number,
                                              const NumberFormat& format);

}  // namespace foliant::platform
