#pragma once

// Texts that a user may mean as a URL, a mail address or a path.

#include <string_view>

namespace foliant {

enum class AddressKind {
  None = 0,
  NoScheme = 1,   ///< A word that starts no scheme.
  LocalPath = 3,  ///< Also its file URL.
  RelativePath = 5,
  Url = 9,  ///< A scheme and two slashes, or "mailto:", and then a letter or a digit.
};

struct Address {
  AddressKind kind = AddressKind::None;
  /// Of a Url, without its colon; points into the classified text.
  std::u16string_view scheme;
};

Address ClassifyAddress(std::u16string_view text);

bool IsEmailAddress(std::u16string_view text);

enum class UrlOpener { Default, Browser };

/// Hands the address to the shell; a bare mail address gets "mailto:". When the browser cannot be
/// started, the default opener is tried.
bool OpenUrl(std::u16string_view address, UrlOpener opener = UrlOpener::Default);

}  // namespace foliant
