#include "utility/system/dates.h"

#include <cstdlib>

#include "utility/text/format.h"

namespace foliant {
namespace {

U16String ZoneSuffix(UtcSuffix utcSuffix) {
  const int32_t bias = platform::GetTimeZoneBias();
  if (bias == 0) return utcSuffix == UtcSuffix::Z ? u" Z" : u"";
  return Format(u" %c%.2d'%.2d'", bias < 0 ? '+' : '-', std::abs(bias) / 60, std::abs(bias) % 60);
}

}  // namespace

U16String FormatDateTime(const SYSTEMTIME& time, const DateTimeFormat& format) {
  const auto shown = format.fromUtc ? platform::SystemTimeToLocalTime(time) : time;
  if (!shown) return {};
  const auto style = format.shortDate ? platform::DateStyle::Short : platform::DateStyle::Long;
  const auto date = platform::GetDateFormat(format.locale, style, *shown);
  if (!date) return {};

  U16String text(*date);
  if (!format.dateOnly && (shown->hour != 0 || shown->minute != 0)) {
    if (const auto clock = platform::GetTimeFormat(format.locale, *shown)) {
      text.append(u", ").append(*clock);
    }
  }
  if (format.zoneSuffix) text += ZoneSuffix(UtcSuffix::Z);
  return text;
}

U16String FormatFileTime(FILETIME time, const DateTimeFormat& format) {
  return FormatFileTimeValue(uint64_t{time.high} << 32 | time.low, format);
}

U16String FormatFileTimeValue(uint64_t time, const DateTimeFormat& format) {
  const auto fields = platform::FileTimeToSystemTime(time);
  return time != 0 && fields ? FormatDateTime(*fields, format) : U16String();
}

U16String FormatTimestamp(const SYSTEMTIME& time, UtcSuffix utcSuffix) {
  return Format(u"%.4d.%.2d.%.2d %.2d:%.2d:%.2d", time.year, time.month, time.day, time.hour,
                time.minute, time.second) +
         ZoneSuffix(utcSuffix);
}

uint64_t GetSystemTimeValue() { return platform::GetSystemTimeAsFileTime(); }

uint64_t SystemTimeToValue(const SYSTEMTIME& time) {
  return platform::SystemTimeToFileTime(time).value_or(0);
}

}  // namespace foliant
