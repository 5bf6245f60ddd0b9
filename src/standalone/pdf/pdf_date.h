#pragma once

#include <optional>
#include <string_view>

namespace foliant::standalone {

/// "D:YYYYMMDDHHmmSS" and a time zone, of which only the year must be there, as an automation date.
/// The time stays that of the writer's zone.
std::optional<double> ParsePdfDate(std::u16string_view text);

}  // namespace foliant::standalone
