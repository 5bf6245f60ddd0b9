#include "platform/url.h"

#include <algorithm>
#include <vector>

#include "platform/native_path.h"
#include "platform/path_helpers.h"
#include "platform/unicode.h"

namespace foliant::platform {
namespace {

using Text = std::u16string;
using View = std::u16string_view;

bool IsLetter(char16_t unit) { return (unit | 0x20) >= u'a' && (unit | 0x20) <= u'z'; }

bool IsSchemeCharacter(char16_t unit) {
  return IsLetter(unit) || View(u"0123456789+-.").find(unit) != View::npos;
}

/// Writes the UTF-8 bytes that `mustEscape` picks as %XX.
template <typename Test>
Text Escaped(View text, Test mustEscape) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string escaped;
  for (const char character : ToSystemName(text)) {
    const auto byte = static_cast<unsigned char>(character);
    if (mustEscape(byte)) {
      escaped += {'%', kDigits[byte / 16], kDigits[byte % 16]};
    } else {
      escaped += character;
    }
  }
  return FromSystemName(escaped);
}

bool IsUnsafe(unsigned char byte) {
  return byte <= ' ' || byte >= 0x7F ||
         std::string_view("\"<>\\^`{|}").find(static_cast<char>(byte)) != std::string_view::npos;
}

Text WithForwardSlashes(View text) {
  Text result(text);
  std::ranges::replace(result, u'\\', u'/');
  return result;
}

bool StartsAtDrive(View text) {
  return text.size() > 2 && PathHasDrive(text) && IsPathSeparator(text[2]);
}

bool IsNetworkPath(View text) { return text.starts_with(u"\\\\"); }

/// A path as a reference: a file URL when it is absolute.
Text PathAsReference(View path) {
  const Text escaped = Escaped(WithForwardSlashes(path), [](unsigned char byte) {
    return IsUnsafe(byte) || byte == '%' || byte == '#' || byte == '?';
  });
  if (StartsAtDrive(path)) return u"file:///" + escaped;
  if (IsNetworkPath(path)) return u"file:" + escaped;
  if (!escaped.starts_with(u'/')) return escaped;
  return u"file:///" + escaped.substr(std::min(escaped.find_first_not_of(u'/'), escaped.size()));
}

/// Each part keeps its delimiters, so that an empty part is a missing one.
struct Reference {
  Text scheme;
  Text authority;
  Text path;
  Text query;
  Text fragment;
};

Text CutFrom(View& text, char16_t delimiter) {
  const size_t start = std::min(text.find(delimiter), text.size());
  Text tail(text.substr(start));
  text.remove_suffix(tail.size());
  return tail;
}

Reference Parse(View text) {
  Reference parts;
  parts.fragment = CutFrom(text, u'#');
  parts.query = CutFrom(text, u'?');
  if (PathIsURL(text)) parts.scheme = text.substr(0, UrlScheme(text).size() + 1);
  parts.path = WithForwardSlashes(text.substr(parts.scheme.size()));
  if (parts.path.starts_with(u"//")) {
    parts.authority = parts.path.substr(0, parts.path.find(u'/', 2));
    parts.path.erase(0, parts.authority.size());
  }
  return parts;
}

/// A relative path keeps the ".." that lead out of it.
Text WithoutDotSegments(View path) {
  const bool rooted = path.starts_with(u'/');
  std::vector<View> kept;
  for (size_t start = rooted ? 1 : 0; start <= path.size();) {
    const size_t end = std::min(path.find(u'/', start), path.size());
    const View segment = path.substr(start, end - start);
    const bool climbs = segment == u"..";
    if (climbs && !kept.empty() && kept.back() != u"..") {
      kept.pop_back();
    } else if (climbs ? !rooted : segment != u".") {
      kept.push_back(segment);
    }
    if (end == path.size() && (climbs || segment == u".")) kept.emplace_back();
    start = end + 1;
  }
  Text result;
  for (const View segment : kept) result.append(u"/").append(segment);
  return rooted ? result : result.substr(1);
}

Text MergedPath(const Reference& base, const Text& path) {
  if (path.starts_with(u'/')) return path;
  if (!base.authority.empty() && base.path.empty()) return u"/" + path;
  return base.path.substr(0, base.path.rfind(u'/') + 1) + path;
}

}  // namespace

View UrlScheme(View text) {
  const View scheme(text.begin(), std::ranges::find_if_not(text, IsSchemeCharacter));
  const bool valid =
      scheme.size() > 1 && IsLetter(scheme[0]) && text.substr(scheme.size()).starts_with(u':');
  return valid ? scheme : View();
}

Text UrlCombine(View base, View relative) {
  if (PathIsURL(relative)) return Text(relative);
  if (StartsAtDrive(relative) || IsNetworkPath(relative)) return PathAsReference(relative);

  const Reference from = Parse(PathIsURL(base) ? Text(base) : PathAsReference(base));
  Reference to = Parse(relative);
  if (to.authority.empty()) {
    to.authority = from.authority;
    if (to.path.empty() && to.query.empty()) to.query = from.query;
    to.path = to.path.empty() ? from.path : MergedPath(from, to.path);
  }
  return from.scheme + to.authority + WithoutDotSegments(to.path) + to.query + to.fragment;
}

Text UrlEscape(View text, UrlEscaping escaping) {
  const View head = escaping.browserMode ? text.substr(0, text.find_first_of(u"?#")) : text;
  Text escaped = Escaped(head, [&](unsigned char byte) {
    if (escaping.spacesOnly) return byte == ' ';
    return IsUnsafe(byte) || (escaping.percent && byte == '%');
  });
  return escaped.append(text.substr(head.size()));
}

std::optional<Text> UrlUnescape(View text) {
  Text plain;
  while (!text.empty()) {
    const auto byte = LeadingEscape(text);
    if (!byte && text[0] == u'%') return std::nullopt;
    plain += byte ? char16_t{*byte} : text[0];
    text.remove_prefix(byte ? 3 : 1);
  }
  return plain;
}

}  // namespace foliant::platform
