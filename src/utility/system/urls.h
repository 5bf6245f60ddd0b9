#pragma once

#include <optional>
#include <string_view>

#include "platform/url.h"
#include "utility/memory/containers.h"

namespace foliant {

using platform::HexDigitValue;
using platform::UrlEscaping;

/// Resolves `relative` against `base`, a URL or a file's path. An absolute URL stays as it is.
U16String CombineUrl(std::u16string_view base, std::u16string_view relative);

/// Without its colon; empty when `url` has none.
U16String GetUrlScheme(std::u16string_view url);

/// No result for the empty text.
std::optional<U16String> EscapeUrl(std::u16string_view text, UrlEscaping escaping = {});
/// Each %XX is one character. No result for the empty text or a broken escape.
std::optional<U16String> UnescapeUrl(std::u16string_view text);
/// Each %XX is a byte of UTF-8. A broken escape and %00 stay as they are.
U16String UnescapeUtf8Url(std::u16string_view text);

/// Appends `text` as the content of a JSON string.
void EscapeJsonText(std::u16string_view text, U16String& out);

}  // namespace foliant
