#pragma once

// The text of paths. Both '\' and '/' separate; a view in a result points into the argument.

#include <optional>
#include <string_view>

#include "utility/memory/containers.h"

namespace foliant {

inline constexpr size_t kLongPathThreshold = 247;

/// What to hand to the file system: `path` itself, or its prefixed form in `scratch`.
std::u16string_view LongPathForm(std::u16string_view path, U16String& scratch);

/// Finds wildcards, quotation marks, redirections and colons inside a name.
bool HasInvalidPathChars(std::u16string_view path);
bool IsRelativePath(std::u16string_view path);
/// False for an empty text.
bool IsNotSlashRooted(std::u16string_view text);
/// Without regard to case, to dot components and to a trailing separator. An empty path equals
/// none.
bool PathsEqual(std::u16string_view first, std::u16string_view second);

/// What follows the last separator or colon. In all the scans for a name, the first character of
/// the path counts neither as one of those nor as a dot.
std::u16string_view GetFileNamePart(std::u16string_view path, bool withExtension = true);
/// Without the dot.
std::u16string_view GetExtension(std::u16string_view path);
/// Up to and including the last separator.
std::u16string_view GetFolderPart(std::u16string_view path);
/// The name, without its extension when that is among `extensions` ("pdf;xps").
std::u16string_view StripKnownExtension(std::u16string_view path, std::u16string_view extensions,
                                        bool colonIsInName = false);
/// An empty `extension` removes the old one. False for an empty path.
bool ChangeExtension(U16String& path, std::u16string_view extension);
/// The name, with a space for each character that a file name may not have.
U16String MakeSafeFileName(std::u16string_view path);

/// These two leave an empty path empty.
void SetTrailingSeparator(U16String& path, char16_t separator);
void AddTrailingBackslash(U16String& path);

/// Empty when both are.
U16String CombinePath(std::u16string_view file, std::u16string_view folder);
/// Empty when no way leads from `folder` to `file`.
U16String MakeRelativePath(std::u16string_view file, std::u16string_view folder);

/// `patterns` are separated by ',', ';' or '|' and ignore case. An empty list matches every name.
bool MatchesPatternList(std::u16string_view name, std::u16string_view patterns);

/// The localization key in a text of the form "$$$.key".
std::optional<std::u16string_view> TextKeyOf(std::u16string_view text);

}  // namespace foliant
