/*
 * Reads a PDF date by cutting its fields off the front of the digits, and fills in those that are
 * absent.
 */
#include "standalone/pdf/pdf_date.h"

#include "platform/date_time.h"

namespace foliant::standalone {

std::optional<double> ParsePdfDate(std::u16string_view text) {
  if (text.starts_with(u"D:")) text.remove_prefix(2);
  std::u16string_view digits = text.substr(0, text.find_first_not_of(u"0123456789"));
  const std::u16string_view zone = text.substr(digits.size());
  // Any text after the digits counts as the zone and may only follow a full day: "20240315Z"
  // passes, "202403Z" does not.
  const bool hasTime = digits.size() >= std::size("YYYYMMDD") - 1;
  if (digits.size() < 4 || digits.size() % 2 != 0 || (!zone.empty() && !hasTime)) {
    return std::nullopt;
  }

  const auto take = [&](size_t count, int absent) {
    int value = digits.empty() ? absent : 0;
    for (const char16_t digit : digits.substr(0, count)) value = value * 10 + (digit - u'0');
    if (!digits.empty()) digits.remove_prefix(count);
    return static_cast<uint16_t>(value);
  };
  // Each call shortens `digits`, so the fields must stay in this order, which braces guarantee.
  // "202403" gives 2024 and 3, then day 1 and midnight.
  return platform::SystemTimeToVariantTime({.year = take(4, 0),
                                            .month = take(2, 1),
                                            .day = take(2, 1),
                                            .hour = take(2, 0),
                                            .minute = take(2, 0),
                                            .second = take(2, 0)});
}

}  // namespace foliant::standalone
