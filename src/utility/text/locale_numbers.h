#pragma once

// Numbers as the user reads and writes them; never for file formats. A function that formats into
// `out` also gives its text, which is empty when memory is short.

#include <cstdint>
#include <string_view>

#include "platform/number_format.h"
#include "utility/text/strings.h"

namespace foliant {

class NumberFormatCache {
 public:
  /// The user's, loaded with the module.
  static const NumberFormatCache& User();
  /// Reloads the user's; no other thread may be formatting meanwhile.
  static void Refresh();

  /// False, with the cache unchanged, for a locale that the system does not know.
  bool Load(LCID locale);
  void Load(const platform::LocaleNumbers& numbers);

  /// Its texts belong to the cache.
  platform::NumberFormat Format() const;

 private:
  platform::LocaleNumbers numbers_;
  uint32_t grouping_ = 3;
};

/// Prints `value` with the printf format and groups its digits. A text that is no plain number
/// stays as printed.
std::u16string_view FormatNumberLocale(platform::FormatArgument value, WideString& out,
                                       std::u16string_view format);
std::u16string_view FormatIntLocale(int32_t value, WideString& out);
std::u16string_view FormatUIntLocale(uint32_t value, WideString& out);
std::u16string_view FormatInt64Locale(int64_t value, WideString& out);

/// With 0 to 16 fraction `digits`. Empty for NaN and infinity.
std::u16string_view FormatDoubleLocale(double value, WideString& out, int64_t digits,
                                       bool keepZeros, bool group,
                                       const NumberFormatCache& cache = NumberFormatCache::User());
/// The same with a '.' and without groups, whatever the locale.
std::u16string_view FormatDouble(double value, WideString& out, int64_t digits, bool keepZeros);

bool GetLocaleDecimalSeparator(WideString& out);

/// The first number in `text`, written with the locale's separators or a '.'.
std::optional<double> ParseLocaleNumber(std::u16string_view text, bool allowNegative,
                                        const NumberFormatCache& cache = NumberFormatCache::User());

}  // namespace foliant
