#include "utility/system/addresses.h"

#include <algorithm>
#include <string>

#include "platform/native_path.h"
#include "platform/path_helpers.h"
#include "platform/shell_execute.h"
#include "utility/system/file_info.h"

namespace foliant {
namespace {

using View = std::u16string_view;
using platform::IsPathSeparator;

constexpr size_t kMaxSchemeLength = 16;
constexpr char16_t kNoBreakSpace = 0xA0;
constexpr const char16_t* kBrowser = u"iexplore.exe";

bool IsDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

bool IsAsciiLetterOrDigit(char16_t unit) {
  return IsDigit(unit) || (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

bool IsLetterOrDigit(char16_t unit) {
  return IsAsciiLetterOrDigit(unit) || (unit >= 0xC0 && unit <= 0x2AF) || unit >= 0x386;
}

/// The length of the run of ASCII letters, digits and `others` that `text` begins with.
size_t WordLength(View text, View others) {
  const auto belongs = [others](char16_t unit) {
    return IsAsciiLetterOrDigit(unit) || others.find(unit) != View::npos;
  };
  return static_cast<size_t>(std::ranges::find_if_not(text, belongs) - text.begin());
}

bool IsWord(View text, View others) {
  return !text.empty() && WordLength(text, others) == text.size();
}

/// Whether `rest`, which follows the colon of `scheme`, begins an address.
bool BeginsAddress(View scheme, View rest) {
  if (rest.size() >= 2 && IsPathSeparator(rest[0]) && IsPathSeparator(rest[1])) {
    return rest.size() > 2 && IsLetterOrDigit(rest[2]);
  }
  const size_t start = rest.find_first_not_of(u" \u00A0");
  return platform::CharUpper(scheme) == u"MAILTO" && start != View::npos &&
         IsLetterOrDigit(rest[start]);
}

bool IsBareMailAddress(View address) {
  const size_t mark = address.find_first_of(u"@/:\\");
  return mark != View::npos && mark > 0 && address[mark] == u'@';
}

}  // namespace

Address ClassifyAddress(View text) {
  if (text.empty()) return {};
  if (ResolveLocalPath(text, false)) return {AddressKind::LocalPath};
  if (text[0] == u'.' || IsPathSeparator(text[0])) {
    return {platform::PathIsRelative(text) ? AddressKind::RelativePath : AddressKind::None};
  }

  while (!text.empty() && (text[0] <= u' ' || text[0] == kNoBreakSpace)) text.remove_prefix(1);
  if (text.empty() || text[0] == u':') return {};
  const View scheme = text.substr(0, WordLength(text, u"+-."));
  const View rest = text.substr(scheme.size());
  if (IsDigit(text[0]) || scheme.size() > kMaxSchemeLength || !rest.starts_with(u':')) {
    return {AddressKind::NoScheme};
  }
  return BeginsAddress(scheme, rest.substr(1)) ? Address{AddressKind::Url, scheme} : Address{};
}

bool IsEmailAddress(View text) {
  const size_t at = text.find(u'@');
  const size_t dot = text.rfind(u'.');
  if (at == View::npos || dot == View::npos || dot < at) return false;
  const View topLevel = text.substr(dot + 1);
  return IsWord(text.substr(0, at), u"._%+-") && IsWord(text.substr(at + 1, dot - at - 1), u".-") &&
         IsWord(topLevel, u"") && topLevel.size() >= 2 && topLevel.size() <= 6;
}

bool OpenUrl(View address, UrlOpener opener) {
  if (address.empty()) return false;
  const auto target = std::u16string(IsBareMailAddress(address) ? u"mailto:" : u"").append(address);
  // The browser would take a leading hyphen for one of its options.
  const bool byBrowser = opener == UrlOpener::Browser && !target.starts_with(u'-');
  return (byBrowser && Succeeded(platform::ShellExecuteW({u"open", kBrowser, {target}}))) ||
         Succeeded(platform::ShellExecuteW({u"open", target}));
}

}  // namespace foliant
