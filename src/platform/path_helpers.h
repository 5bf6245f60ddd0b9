#pragma once

// Operations on the text of paths; none looks at the disk. They take either separator and give
// forward slashes.

#include <optional>
#include <string>
#include <string_view>

namespace foliant::platform {

/// Whether the text begins with a letter and a colon.
bool PathHasDrive(std::u16string_view path);
/// Whether the path begins with neither a separator nor a drive.
bool PathIsRelative(std::u16string_view path);

/// Without "." and ".." components and repeated separators.
std::u16string PathCanonicalize(std::u16string_view path);
/// `file` as seen from `folder`, canonical; a `file` that is not relative stands alone.
std::u16string PathCombine(std::u16string_view folder, std::u16string_view file);
/// The way from `folder` to `file`, beginning with "." or "..". Empty without a common root.
std::u16string PathRelativePathTo(std::u16string_view folder, std::u16string_view file);

/// The capital of a letter of any script, whatever the user's locale; other characters stay.
char16_t CharUpper(char16_t character);
std::u16string CharUpper(std::u16string_view text);

/// '*' stands for any characters and '?' for one; "*.*" matches every name. Case counts.
bool PathMatchesPattern(std::u16string_view name, std::u16string_view pattern);

/// The path of a "file:" URL, a network path when it names another machine. Nothing for any other
/// text.
std::optional<std::u16string> PathCreateFromUrl(std::u16string_view url);

}  // namespace foliant::platform
