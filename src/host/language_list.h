#pragma once

// Between the language names that users write and the indices of a host's list of languages.

#include <span>
#include <string_view>

#include "host/libraries.h"
#include "utility/memory/containers.h"

namespace foliant {

/// The names of a host's list, such as "en" or "de-frak".
class LanguageList {
 public:
  static constexpr int32_t kNotFound = -1;

  /// Does nothing once there are names.
  void Load(ILanguageList& list);

  /// The host's index of the name that equals `tag` in any case, or else of the first that shares
  /// the longest run of leading subtags with it.
  int32_t Find(std::u16string_view tag) const;

  /// The names at `indices`, with ";" between them.
  static U16String JoinNames(std::span<const uint32_t> indices, ILanguageList& list);

 private:
  /// In upper case. A language without a name keeps its place, so that the indices stay the host's.
  Vector<U16String> names_;
};

enum class ExcludedLanguages { Complement, Drop };

/// The indices of the languages in a text such as "eng, !deu". Those that the list lacks are
/// skipped; one that is marked as excluded gives the complement of its index, or is dropped.
Vector<int32_t> ParseLanguageList(std::u16string_view text, ILanguageList* list,
                                  ExcludedLanguages excluded);

/// The user's language, else English, else the first; kNotFound without any.
int32_t DefaultLanguageIndex(ILanguageList* list);

constexpr bool IsLanguageNegation(char16_t unit) { return unit == u'~' || unit == u'!'; }

/// The host's class of a character: its low byte says whether it joins two language names.
constexpr uint16_t PlusSemicolonCode(char16_t unit) {
  return unit == u'+' || unit == u';' ? 0xFF01 : 0xFF00;
}

}  // namespace foliant
