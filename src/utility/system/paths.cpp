#include "utility/system/paths.h"

#include <algorithm>

#include "platform/native_path.h"
#include "platform/path_helpers.h"

namespace foliant {
namespace {

using platform::IsPathSeparator;
using platform::kPathSeparators;

constexpr size_t kNone = std::u16string_view::npos;
constexpr std::u16string_view kNameStops = u"\\/:";

/// The last name of a path, whole and in its parts.
struct FileName {
  std::u16string_view whole;
  std::u16string_view stem;
  std::u16string_view extension;
};

FileName ScanName(std::u16string_view path, std::u16string_view stops = kNameStops) {
  const size_t stop = path.find_last_of(stops);
  const size_t start = stop == kNone || stop == 0 ? 0 : stop + 1;
  const std::u16string_view name = path.substr(start);
  const size_t dot = name.rfind(u'.');
  if (dot == kNone || start + dot == 0) return {name, name, {}};
  return {name, name.substr(0, dot), name.substr(dot + 1)};
}

std::u16string_view WithoutTrailingSeparator(std::u16string_view path) {
  if (!path.empty() && IsPathSeparator(path.back())) path.remove_suffix(1);
  return path;
}

/// Whether `test` holds for one of the entries of `list` that are not empty.
template <typename Test>
bool AnyEntry(std::u16string_view list, std::u16string_view delimiters, Test test) {
  for (size_t start = 0; start < list.size();) {
    const size_t end = std::min(list.find_first_of(delimiters, start), list.size());
    if (end > start && test(list.substr(start, end - start))) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::u16string_view LongPathForm(std::u16string_view path, U16String& scratch) {
  if (path.size() <= kLongPathThreshold || path.data() == scratch.data() ||
      path.starts_with(platform::kLongPathPrefix)) {
    return path;
  }
  const bool isRooted = IsPathSeparator(path[0]);
  if (isRooted) path.remove_prefix(IsPathSeparator(path[1]) ? 2 : 1);
  scratch = U16String(isRooted ? platform::kLongRootedPathPrefix : platform::kLongPathPrefix)
                .append(path);
  return scratch;
}

bool HasInvalidPathChars(std::u16string_view path) {
  constexpr size_t kMarkInPrefix = platform::kLongPathPrefix.find(u'?');
  for (size_t at = 0; at < path.size(); ++at) {
    const bool isLast = at + 1 == path.size();
    const bool beforeSeparator = !isLast && IsPathSeparator(path[at + 1]);
    if (path[at] == u':' && !isLast && !beforeSeparator) return true;
    if (path[at] == u'?' && !(at == kMarkInPrefix && beforeSeparator)) return true;
  }
  return path.find_first_of(u"\"*<>|") != kNone;
}

bool IsRelativePath(std::u16string_view path) { return platform::PathIsRelative(path); }

bool IsNotSlashRooted(std::u16string_view text) { return !text.empty() && text.front() != u'/'; }

bool PathsEqual(std::u16string_view first, std::u16string_view second) {
  const auto comparable = [](std::u16string_view path) {
    return platform::CharUpper(WithoutTrailingSeparator(platform::PathCanonicalize(path)));
  };
  return !first.empty() && !second.empty() && comparable(first) == comparable(second);
}

std::u16string_view GetFileNamePart(std::u16string_view path, bool withExtension) {
  const FileName name = ScanName(path);
  return withExtension ? name.whole : name.stem;
}

std::u16string_view GetExtension(std::u16string_view path) { return ScanName(path).extension; }

std::u16string_view GetFolderPart(std::u16string_view path) {
  const size_t separator = path.find_last_of(kPathSeparators);
  return path.substr(0, separator == kNone ? 0 : separator + 1);
}

std::u16string_view StripKnownExtension(std::u16string_view path, std::u16string_view extensions,
                                        bool colonIsInName) {
  const FileName name = ScanName(path, colonIsInName ? kPathSeparators : kNameStops);
  const std::u16string extension = platform::CharUpper(name.extension);
  const bool isKnown = AnyEntry(platform::CharUpper(extensions), u";",
                                [&](std::u16string_view entry) { return entry == extension; });
  return isKnown ? name.stem : name.whole;
}

bool ChangeExtension(U16String& path, std::u16string_view extension) {
  if (path.empty()) return false;
  if (extension.starts_with(u'.')) extension.remove_prefix(1);
  const size_t oldLength = GetExtension(path).size();
  U16String changed = path.substr(0, oldLength > 0 ? path.size() - oldLength - 1 : kNone);
  if (!extension.empty() && !path.ends_with(u'.')) changed += u'.';
  path = changed.append(extension);
  return true;
}

U16String MakeSafeFileName(std::u16string_view path) {
  U16String name(GetFileNamePart(path));
  // Kept, it would make the name a path from the root.
  if (!name.empty() && IsPathSeparator(name.front())) name.erase(0, 1);
  constexpr std::u16string_view kForbidden = u"\"*:<>?|";
  std::ranges::replace_if(
      name, [&](char16_t character) { return kForbidden.find(character) != kNone; }, u' ');
  return name;
}

void SetTrailingSeparator(U16String& path, char16_t separator) {
  if (path.empty()) return;
  path.resize(WithoutTrailingSeparator(path).size());
  path += separator;
}

void AddTrailingBackslash(U16String& path) {
  if (!path.empty() && !path.ends_with(u'\\')) path += u'\\';
}

U16String CombinePath(std::u16string_view file, std::u16string_view folder) {
  return U16String(platform::PathCombine(folder, file));
}

U16String MakeRelativePath(std::u16string_view file, std::u16string_view folder) {
  return U16String(platform::PathRelativePathTo(folder, file));
}

bool MatchesPatternList(std::u16string_view name, std::u16string_view patterns) {
  if (patterns.empty()) return true;
  if (name.empty()) return false;
  const std::u16string upperName = platform::CharUpper(name);
  return AnyEntry(platform::CharUpper(patterns), u",;|", [&](std::u16string_view pattern) {
    pattern.remove_prefix(std::min(pattern.find_first_not_of(u' '), pattern.size()));
    return platform::PathMatchesPattern(upperName, pattern);
  });
}

std::optional<std::u16string_view> TextKeyOf(std::u16string_view text) {
  constexpr std::u16string_view kMark = u"$$$.";
  if (text.size() <= kMark.size() || !text.starts_with(kMark)) return std::nullopt;
  return text.substr(kMark.size());
}

}  // namespace foliant
