#pragma once

#include <map>
#include <string>
#include <string_view>

namespace foliant::test {

/// The files of a ZIP archive by name. It is strict: it throws on a wrong checksum, a name that
/// comes twice, headers that disagree, and bytes that belong to no entry.
std::map<std::string, std::string, std::less<>> ReadZip(std::string_view archive);

}  // namespace foliant::test
