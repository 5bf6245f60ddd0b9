#pragma once

#include <optional>
#include <string>
#include <vector>

namespace foliant::test {

/// What a program, found on the search path, writes on its standard output; nothing when it cannot
/// start or fails.
std::optional<std::string> OutputOf(std::vector<std::string> arguments);

}  // namespace foliant::test
