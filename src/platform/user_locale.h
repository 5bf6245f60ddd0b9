#pragma once

#include <clocale>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/com.h"

namespace foliant {

inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;
inline constexpr LCID kLocaleUsEnglish = 0x409;

namespace platform {

using Locale = std::unique_ptr<std::remove_pointer_t<locale_t>, decltype(&freelocale)>;

/// One `category` of a locale, such as LC_TIME; null when it is not installed.
Locale OpenLocale(int category, const char* name);

/// The user's locale, or null where US English applies, as it does for C and POSIX.
Locale OpenForeignLocale(int category, LCID id);

/// The ISO 639 name of the user's language, such as "en".
std::u16string GetUserLanguage();

}  // namespace platform
}  // namespace foliant
