#include "platform/user_locale.h"

#include <langinfo.h>

#include <string_view>

#include "platform/unicode.h"

namespace foliant::platform {

Locale OpenLocale(int category, const char* name) {
  return {newlocale(1 << category, name, nullptr), &freelocale};
}

Locale OpenForeignLocale(int category, LCID id) {
  Locale locale = OpenLocale(category, "");
  if (!locale) return locale;
  const std::string_view name = nl_langinfo_l(_NL_LOCALE_NAME(category), locale.get());
  if (id == kLocaleUsEnglish || name == "C" || name == "POSIX" || name.starts_with("C.") ||
      name.starts_with("en_US")) {
    locale.reset();
  }
  return locale;
}

std::u16string GetUserLanguage() {
  const Locale locale = OpenForeignLocale(LC_ADDRESS, LOCALE_USER_DEFAULT);
  return locale ? ToUtf16(nl_langinfo_l(_NL_ADDRESS_LANG_AB, locale.get())) : u"en";
}

}  // namespace foliant::platform
