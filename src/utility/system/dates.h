#pragma once

#include <cstdint>

#include "platform/date_time.h"
#include "utility/memory/containers.h"

namespace foliant {

struct DateTimeFormat {
  bool shortDate = false;
  bool dateOnly = false;
  bool fromUtc = false;     ///< Converts to local time first.
  bool zoneSuffix = false;  ///< As in a PDF date: " +01'00'" or " Z".
  LCID locale = LOCALE_USER_DEFAULT;
};

/// The date and, unless the time lies in the first minute of the day, a comma and the time. Empty
/// for a time that is not valid.
U16String FormatDateTime(const SYSTEMTIME& time, const DateTimeFormat& format);
/// As FormatDateTime; empty for the time 0, which means none.
U16String FormatFileTime(FILETIME time, const DateTimeFormat& format);
U16String FormatFileTimeValue(uint64_t time, const DateTimeFormat& format);

enum class UtcSuffix { None, Z };

/// "2024.03.05 14:07:09" and the suffix of the present time zone, whatever the locale.
U16String FormatTimestamp(const SYSTEMTIME& time, UtcSuffix utcSuffix);

/// The present UTC time as a file time.
uint64_t GetSystemTimeValue();
/// 0 for a time that is not valid.
uint64_t SystemTimeToValue(const SYSTEMTIME& time);

}  // namespace foliant
