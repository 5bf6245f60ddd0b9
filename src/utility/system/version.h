#pragma once

// The version resource of a module, by its file or by its handle (null for the executable).

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/version_info.h"
#include "utility/memory/containers.h"

namespace foliant {

struct Translation {
  uint16_t language = 1033;  ///< US English.
  uint16_t codePage = 1200;  ///< UTF-16.
};

/// Major, minor, build and revision.
using VersionNumbers = std::array<uint32_t, 4>;

template <typename Form>
struct FileVersion {
  Form version{};
  U16String specialBuild;
  U16String description;
};

/// A value that `translation` lacks is looked for under the default one. Empty when there is none.
U16String QueryVersionString(const platform::VersionInfo& info, std::u16string_view name,
                             Translation translation);

/// The version has no spaces, and dots for commas. No result without a "FileVersion".
std::optional<FileVersion<U16String>> GetFileVersionStrings(std::u16string_view path);
std::optional<FileVersion<U16String>> GetModuleVersionStrings(const void* module);

/// No result either when the major number is 0.
std::optional<FileVersion<VersionNumbers>> GetFileVersionNumbers(std::u16string_view path);
std::optional<FileVersion<VersionNumbers>> GetModuleVersionNumbers(const void* module);

/// The numbers in fields of 16 bits, the major one at the top.
std::optional<FileVersion<uint64_t>> GetFileVersionValue(std::u16string_view path);
std::optional<FileVersion<uint64_t>> GetModuleVersionValue(const void* module);

/// Reads up to the first number that is not followed by a dot or the end; the rest are 0.
VersionNumbers ParseVersionNumbers(std::u16string_view text);

/// The high and the low 16 bits, as in "5.2"; empty when the high ones are 0.
U16String FormatVersionWord(uint32_t value);

/// Such as "Foliant 1.0.0.0".
U16String GetProductVersionText(const void* module);

}  // namespace foliant
