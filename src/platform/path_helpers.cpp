#include "platform/path_helpers.h"

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <filesystem>

#include "platform/native_path.h"
#include "platform/unicode.h"
#include "platform/url.h"

namespace foliant::platform {
namespace {

char16_t AsciiLower(char16_t character) {
  const bool isCapital = character >= u'A' && character <= u'Z';
  return isCapital ? static_cast<char16_t>(character - u'A' + u'a') : character;
}

/// Takes `prefix`, which is in lower case, off the front of `text` when it is there in any case.
bool Consume(std::u16string_view& text, std::u16string_view prefix) {
  if (!std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, AsciiLower)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

std::filesystem::path Normal(std::u16string_view path) {
  return std::filesystem::path(NativePath(path)).lexically_normal();
}

/// Escapes stand for bytes of UTF-8. A '%' that begins none stays.
std::u16string Unescape(std::u16string_view text) {
  const std::string escaped = ToSystemName(text);
  std::string bytes;
  for (std::string_view rest = escaped; !rest.empty();) {
    const auto byte = LeadingEscape(rest);
    bytes += byte ? static_cast<char>(*byte) : rest.front();
    rest.remove_prefix(byte ? 3 : 1);
  }
  return FromSystemName(bytes);
}

}  // namespace

bool PathHasDrive(std::u16string_view path) {
  return path.size() >= 2 && path[1] == u':' && AsciiLower(path[0]) >= u'a' &&
         AsciiLower(path[0]) <= u'z';
}

bool PathIsRelative(std::u16string_view path) {
  return path.empty() || !(IsPathSeparator(path.front()) || PathHasDrive(path));
}

std::u16string PathCanonicalize(std::u16string_view path) {
  return FromSystemName(Normal(path).native());
}

std::u16string PathCombine(std::u16string_view folder, std::u16string_view file) {
  if (folder.empty() || !PathIsRelative(file)) return PathCanonicalize(file);
  if (file.empty()) return PathCanonicalize(folder);
  return PathCanonicalize(std::u16string(folder).append(u"/").append(file));
}

std::u16string PathRelativePathTo(std::u16string_view folder, std::u16string_view file) {
  const auto drive = [](std::u16string_view path) { return PathHasDrive(path) ? path[0] : u'\0'; };
  if (drive(folder) != drive(file)) return {};
  const std::filesystem::path way = Normal(file).lexically_relative(Normal(folder));
  const bool needsDot = !way.empty() && *way.begin() != "." && *way.begin() != "..";
  return FromSystemName((needsDot ? "." / way : way).native());
}

char16_t CharUpper(char16_t character) {
  static const locale_t kUnicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  return static_cast<char16_t>(kUnicode ? towupper_l(character, kUnicode) : towupper(character));
}

std::u16string CharUpper(std::u16string_view text) {
  std::u16string capitals(text);
  for (char16_t& character : capitals) character = CharUpper(character);
  return capitals;
}

bool PathMatchesPattern(std::u16string_view name, std::u16string_view pattern) {
  if (pattern == u"*.*") return true;
  constexpr size_t kNone = std::u16string_view::npos;
  // Only the last star ever has to take more characters.
  size_t afterStar = kNone;
  size_t starEnd = 0;
  size_t inPattern = 0;
  for (size_t inName = 0; inName < name.size();) {
    const char16_t wanted = inPattern < pattern.size() ? pattern[inPattern] : u'\0';
    if (wanted == u'*') {
      afterStar = ++inPattern;
      starEnd = inName;
    } else if (wanted == u'?' || wanted == name[inName]) {
      ++inPattern;
      ++inName;
    } else if (afterStar != kNone) {
      inPattern = afterStar;
      inName = ++starEnd;
    } else {
      return false;
    }
  }
  return pattern.find_first_not_of(u'*', inPattern) == kNone;
}

std::optional<std::u16string> PathCreateFromUrl(std::u16string_view url) {
  if (!Consume(url, u"file:")) return std::nullopt;
  const bool namesThisMachine = Consume(url, u"//localhost/") || Consume(url, u"///");
  const bool namesMachine = !namesThisMachine && Consume(url, u"//");
  std::u16string path = Unescape(url);
  if (path.find(u'\0') != path.npos) return std::nullopt;
  if (PathHasDrive(path)) return path;
  if (namesMachine) return u"\\\\" + path;
  return namesThisMachine ? u"/" + path : path;
}

}  // namespace foliant::platform
