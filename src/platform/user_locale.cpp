#include "platform/user_locale.h"

#include <langinfo.h>

#include <string_view>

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

}  // namespace foliant::platform
