#include "host/language_list.h"

#include <algorithm>

#include "host/host_call.h"
#include "host/ocr_languages.h"
#include "platform/path_helpers.h"
#include "platform/user_locale.h"

namespace foliant {
namespace {

/// Anything shorter is a tag already.
constexpr size_t kShortestOcrCode = 3;

U16String GetName(ILanguageList& list, uint32_t index) {
  Bstr title;
  Bstr name;
  Bstr details;
  list.GetItem(index, title.Put(), name.Put(), details.Put());
  return U16String(name.View());
}

/// The length of the whole subtags with which both begin.
size_t SharedSubtagLength(std::u16string_view first, std::u16string_view second) {
  const auto length = static_cast<size_t>(std::ranges::mismatch(first, second).in1 - first.begin());
  const auto endsSubtag = [length](std::u16string_view tag) {
    return length == tag.size() || tag[length] == u'-';
  };
  if (endsSubtag(first) && endsSubtag(second)) return length;
  const size_t dash = first.substr(0, length).rfind(u'-');
  return dash == std::u16string_view::npos ? 0 : dash;
}

/// Removes the first token of `text`, which may be empty, and the separator after it.
std::u16string_view TakeToken(std::u16string_view& text) {
  const auto isSeparator = [](char16_t unit) {
    return unit <= u' ' || unit == u',' || unit == u';';
  };
  const std::u16string_view token(text.begin(), std::ranges::find_if(text, isSeparator));
  text.remove_prefix(std::min(token.size() + 1, text.size()));
  return token;
}

}  // namespace

void LanguageList::Load(ILanguageList& list) {
  if (!names_.empty()) return;
  const uint32_t count = Ask(list, &ILanguageList::GetCount);
  for (uint32_t index = 0; index < count; ++index) {
    names_.emplace_back(platform::CharUpper(GetName(list, index)));
  }
}

int32_t LanguageList::Find(std::u16string_view tag) const {
  if (tag.empty()) return kNotFound;
  const U16String wanted(platform::CharUpper(tag));
  const auto score = [&](const U16String& name) {
    return name == wanted ? SIZE_MAX : SharedSubtagLength(name, wanted);
  };
  const auto best = std::ranges::max_element(names_, {}, score);
  if (best == names_.end() || score(*best) == 0) return kNotFound;
  return static_cast<int32_t>(best - names_.begin());
}

U16String LanguageList::JoinNames(std::span<const uint32_t> indices, ILanguageList& list) {
  const uint32_t count = Ask(list, &ILanguageList::GetCount);
  U16String joined;
  for (const uint32_t index : indices) {
    const U16String name = index < count ? GetName(list, index) : U16String();
    if (!joined.empty() && !name.empty()) joined += u';';
    joined += name;
  }
  return joined;
}

Vector<int32_t> ParseLanguageList(std::u16string_view text, ILanguageList* list,
                                  ExcludedLanguages excluded) {
  Vector<int32_t> indices;
  LanguageList languages;
  while (list && !text.empty()) {
    std::u16string_view token = TakeToken(text);
    const bool negated = !token.empty() && IsLanguageNegation(token.front());
    if (negated) token.remove_prefix(1);
    if (token.size() <= 1 || (negated && excluded == ExcludedLanguages::Drop)) continue;
    if (token.size() >= kShortestOcrCode) token = LanguageTagFromOcrCode(token).value_or(token);

    languages.Load(*list);
    const int32_t index = languages.Find(token);
    if (index != LanguageList::kNotFound) indices.push_back(negated ? ~index : index);
  }
  return indices;
}

int32_t DefaultLanguageIndex(ILanguageList* list) {
  if (!list || Ask(*list, &ILanguageList::GetCount) == 0) return LanguageList::kNotFound;
  LanguageList languages;
  languages.Load(*list);
  const int32_t users = languages.Find(platform::GetUserLanguage());
  return users != LanguageList::kNotFound ? users : std::max(languages.Find(u"en"), 0);
}

}  // namespace foliant
