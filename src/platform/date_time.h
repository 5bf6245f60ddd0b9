#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/user_locale.h"

namespace foliant {

struct SYSTEMTIME {
  uint16_t year = 0;
  uint16_t month = 0;      ///< From 1.
  uint16_t dayOfWeek = 0;  ///< Sunday is 0. Given in results, never read.
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;

  friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

/// A file time, in steps of 100 ns since 1601, as two halves.
struct FILETIME {
  uint32_t low = 0;
  uint32_t high = 0;
};

namespace platform {

// A time that is not in the calendar, or lies outside the years 1601 to 30827, gives no result.

uint64_t GetSystemTimeAsFileTime();
std::optional<uint64_t> SystemTimeToFileTime(const SYSTEMTIME& time);
std::optional<SYSTEMTIME> FileTimeToSystemTime(uint64_t fileTime);
std::optional<SYSTEMTIME> SystemTimeToLocalTime(const SYSTEMTIME& utc);

/// An automation date counts days from 30 December 1899; its fraction is the time of day, also
/// before that day. Rounds to the second.
std::optional<SYSTEMTIME> VariantTimeToSystemTime(double date);
std::optional<double> SystemTimeToVariantTime(const SYSTEMTIME& time);

/// UTC minus local time at present, in minutes.
int32_t GetTimeZoneBias();

enum class DateStyle { Short, Long };

/// Any locale but kLocaleUsEnglish means the user's, where C and POSIX count as US English.
std::optional<std::u16string> GetDateFormat(LCID locale, DateStyle style, const SYSTEMTIME& time);
std::optional<std::u16string> GetTimeFormat(LCID locale, const SYSTEMTIME& time);

}  // namespace platform
}  // namespace foliant
