/*
 * Converts between calendar fields, file times, automation dates and text in the user's language.
 * The conversions meet in Instant, a count of milliseconds: ToInstant checks fields on the way in,
 * FromInstant splits an instant into fields on the way out, and both apply the same range. Local
 * time is an Instant shifted by the zone offset, so the same code can split it.
 */
#include "platform/date_time.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string_view>

#include "platform/unicode.h"

namespace foliant::platform {
namespace {

namespace chrono = std::chrono;
using Ticks = chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using Instant = chrono::sys_time<chrono::milliseconds>;
using Days = chrono::duration<double, chrono::days::period>;

constexpr chrono::sys_days kFileTimeEpoch = chrono::year(1601) / 1 / 1;
// The first instant that is refused. Stopping here keeps file times within a signed 64-bit count,
// which runs out later in the year 30828.
constexpr chrono::sys_days kEndOfTime = chrono::year(30828) / 1 / 1;
constexpr chrono::sys_days kAutomationEpoch = chrono::year(1899) / 12 / 30;

bool InRange(Instant instant) { return instant >= kFileTimeEpoch && instant < kEndOfTime; }

std::optional<Instant> ToInstant(const SYSTEMTIME& time) {
  // These bounds come first because chrono keeps a month or day in a small type, where a large
  // number could wrap to a valid one. Zeros and days such as 30 February get past them and are
  // caught by ok().
  if (time.month > 12 || time.day > 31 || time.hour > 23 || time.minute > 59 || time.second > 59 ||
      time.milliseconds > 999) {
    return std::nullopt;
  }
  const auto date = chrono::year(time.year) / time.month / time.day;
  if (!date.ok()) return std::nullopt;
  const Instant instant = chrono::sys_days(date) + chrono::hours(time.hour) +
                          chrono::minutes(time.minute) + chrono::seconds(time.second) +
                          chrono::milliseconds(time.milliseconds);
  return InRange(instant) ? std::optional(instant) : std::nullopt;
}

std::optional<SYSTEMTIME> FromInstant(Instant instant) {
  if (!InRange(instant)) return std::nullopt;
  // Rounding down keeps the time of day positive before 1970 too: one millisecond before 1970
  // gives 31 December 1969, 23:59:59.999.
  const auto midnight = chrono::floor<chrono::days>(instant);
  const chrono::year_month_day date(midnight);
  const chrono::hh_mm_ss clock(instant - midnight);
  const auto field = [](auto number) { return static_cast<uint16_t>(number); };
  return SYSTEMTIME{field(int{date.year()}),
                    field(unsigned{date.month()}),
                    field(chrono::weekday(midnight).c_encoding()),
                    field(unsigned{date.day()}),
                    field(clock.hours().count()),
                    field(clock.minutes().count()),
                    field(clock.seconds().count()),
                    field(clock.subseconds().count())};
}

uint64_t ToFileTime(Instant instant) {
  // The instant must not precede 1601, or the cast would turn a negative count into a huge one.
  return static_cast<uint64_t>(Ticks(instant - kFileTimeEpoch).count());
}

Instant Now() { return chrono::floor<chrono::milliseconds>(chrono::system_clock::now()); }

std::time_t ToTimeT(Instant instant) {
  return chrono::floor<chrono::seconds>(instant).time_since_epoch().count();
}

/// Local time minus UTC; zero when the zone cannot be read.
chrono::seconds ZoneOffsetAt(Instant instant) {
  // localtime_r need not read the zone settings itself.
  tzset();
  const std::time_t time = ToTimeT(instant);
  std::tm local{};
  return chrono::seconds(localtime_r(&time, &local) ? local.tm_gmtoff : 0);
}

/// Patterns of strftime.
struct Picture {
  const char* usEnglish;
  const char* foreign;
};

constexpr Picture kShortDate{"%-m/%-d/%Y", "%x"};
constexpr Picture kLongDate{"%A, %B %-d, %Y", "%A, %-d %B %Y"};
constexpr Picture kTimeOfDay{"%-I:%M:%S %p", "%X"};

// Without a foreign locale, the US English pattern is used with the C locale, which has English
// names. The fields already hold the time to show, so gmtime_r splits them without a zone shift
// and also works out the weekday.
std::optional<std::u16string> Format(LCID id, Picture picture, const SYSTEMTIME& time) {
  const auto instant = ToInstant(time);
  if (!instant) return std::nullopt;
  const std::time_t seconds = ToTimeT(*instant);
  std::tm fields{};
  Locale locale = OpenForeignLocale(LC_TIME, id);
  const char* pattern = locale ? picture.foreign : picture.usEnglish;
  if (!locale) locale = OpenLocale(LC_TIME, "C");
  if (!locale || !gmtime_r(&seconds, &fields)) return std::nullopt;

  std::array<char, 256> text{};
  const size_t length = strftime_l(text.data(), text.size(), pattern, &fields, locale.get());
  // Zero also means that the text did not fit, and then the buffer's contents are unspecified.
  if (length == 0) return std::nullopt;
  return ToUtf16({text.data(), length});
}

}  // namespace

uint64_t GetSystemTimeAsFileTime() { return ToFileTime(Now()); }

std::optional<uint64_t> SystemTimeToFileTime(const SYSTEMTIME& time) {
  const auto instant = ToInstant(time);
  return instant ? std::optional(ToFileTime(*instant)) : std::nullopt;
}

std::optional<SYSTEMTIME> FileTimeToSystemTime(uint64_t fileTime) {
  // Ticks has a signed count, in which a larger value would turn negative.
  if (fileTime > INT64_MAX) return std::nullopt;
  return FromInstant(kFileTimeEpoch + chrono::floor<chrono::milliseconds>(Ticks(fileTime)));
}

std::optional<SYSTEMTIME> SystemTimeToLocalTime(const SYSTEMTIME& utc) {
  const auto instant = ToInstant(utc);
  return instant ? FromInstant(*instant + ZoneOffsetAt(*instant)) : std::nullopt;
}

std::optional<SYSTEMTIME> VariantTimeToSystemTime(double date) {
  // A coarse limit that keeps the conversion to whole seconds from overflowing; FromInstant
  // applies the exact range.
  if (!std::isfinite(date) || Days(std::abs(date)) > kEndOfTime - kFileTimeEpoch) {
    return std::nullopt;
  }
  const double day = std::trunc(date);
  // The fraction counts forward from midnight even when the day is negative: -1.25 is day -1 plus
  // 0.25, which is 29 December 1899 at 06:00.
  const Days sinceEpoch(day + std::abs(date - day));
  return FromInstant(kAutomationEpoch + chrono::round<chrono::seconds>(sinceEpoch));
}

std::optional<double> SystemTimeToVariantTime(const SYSTEMTIME& time) {
  const auto instant = ToInstant(time);
  if (!instant) return std::nullopt;
  const auto midnight = chrono::floor<chrono::days>(*instant);
  const double day = Days(midnight - kAutomationEpoch).count();
  // The fraction takes the sign of the day, the reverse of VariantTimeToSystemTime: 29 December
  // 1899 at 06:00 gives -1 - 0.25 = -1.25.
  return day + std::copysign(Days(*instant - midnight).count(), day);
}

int32_t GetTimeZoneBias() {
  // An hour ahead of UTC is an offset of 3600 seconds and gives -60.
  return static_cast<int32_t>(-chrono::duration_cast<chrono::minutes>(ZoneOffsetAt(Now())).count());
}

std::optional<std::u16string> GetDateFormat(LCID locale, DateStyle style, const SYSTEMTIME& time) {
  return Format(locale, style == DateStyle::Short ? kShortDate : kLongDate, time);
}

// The date in `time` must be valid too, although the patterns show just the time of day.
std::optional<std::u16string> GetTimeFormat(LCID locale, const SYSTEMTIME& time) {
  return Format(locale, kTimeOfDay, time);
}

}  // namespace foliant::platform
