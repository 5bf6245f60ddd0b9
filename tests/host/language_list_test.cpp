/*
 * Checks how language tags and OCR codes are turned into indices of a host's language list. The
 * list is a small COM object made from plain names, so a test can choose their order, leave some
 * empty or offer none. An index is a position in that list, and -1 stands for no match.
 */
#include "host/language_list.h"

#include <gmock/gmock.h>

#include <vector>

#include "host/ocr_languages.h"
#include "utility/memory/com_object.h"

namespace foliant {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each string is handed out through Detach, so the caller owns it and has to free it. An index
// past the end throws from at(), which means that callers must compare with GetCount first.
class Languages final : public ComObject<ILanguageList> {
 public:
  explicit Languages(std::vector<std::u16string> names) : names_(std::move(names)) {}

  HRESULT GetCount(uint32_t* count) override {
    *count = static_cast<uint32_t>(names_.size());
    return S_OK;
  }

  HRESULT GetItem(uint32_t index, BSTR* title, BSTR* name, BSTR* details) override {
    *title = Bstr(u"title").Detach();
    *name = Bstr(names_.at(index)).Detach();
    *details = nullptr;
    return S_OK;
  }

 private:
  std::vector<std::u16string> names_;
};

ComPtr<Languages> ListOf(std::vector<std::u16string> names) {
  return MakeCom<Languages>(std::move(names));
}

TEST(LanguageList, FindsTheNameWithTheLongestRunOfWholeSubtags) {
  LanguageList languages;
  // The list pointer is a temporary that ends with this statement, while Find is called later.
  languages.Load(*ListOf({u"de", u"de-frak", u"", u"sr-cyrl-rs", u"sr", u"zh-hans"}));
  // Case is ignored. "de-fr" falls back to "de" because "fr" is only part of "frak"; "sr" prefers
  // the exact name at 4 to the longer one before it; an empty tag does not match the empty name.
  const std::pair<std::u16string_view, int32_t> cases[] = {
      {u"DE-FRAK", 1}, {u"de-latf", 0}, {u"de-fr", 0}, {u"de-frak-x", 1}, {u"sr", 4},
      {u"sr-cyrl", 3}, {u"zh", 5},      {u"den", -1},  {u"z", -1},        {u"", -1},
  };
  for (const auto& [tag, index] : cases) {
    EXPECT_EQ(languages.Find(tag), index) << testing::PrintToString(tag);
  }
}

TEST(LanguageList, ParsesOcrCodesTagsAndExclusions) {
  const auto list = ListOf({u"en", u"de", u"zh-hans"});
  const std::u16string_view text = u"eng, !deu;x\t~zh fra,CHI_SIM";
  // An exclusion becomes ~index, which can mark index 0 too, where a minus sign could not. "x" and
  // "fra" match nothing and are passed over.
  EXPECT_THAT(ParseLanguageList(text, list.Get(), ExcludedLanguages::Complement),
              ElementsAre(0, ~1, ~2, 2));
  EXPECT_THAT(ParseLanguageList(text, list.Get(), ExcludedLanguages::Drop), ElementsAre(0, 2));
  EXPECT_THAT(ParseLanguageList(text, nullptr, ExcludedLanguages::Drop), IsEmpty());
  EXPECT_FALSE(LanguageTagFromOcrCode(u"chi"));
}

TEST(LanguageList, JoinsTheNamesThatExist) {
  const uint32_t indices[] = {1, 2, 7, 1, 0};
  // Names follow the order of the indices; the empty name at 1 and the index 7, past the end, are
  // skipped.
  EXPECT_EQ(LanguageList::JoinNames(indices, *ListOf({u"en", u"", u"de"})), u"de;en");
}

TEST(LanguageList, DefaultsToEnglishOrElseToTheFirst) {
  EXPECT_EQ(DefaultLanguageIndex(ListOf({u"frk", u"en-mid"}).Get()), 1);
  EXPECT_EQ(DefaultLanguageIndex(ListOf({u"frk", u"chr"}).Get()), 0);
  EXPECT_EQ(DefaultLanguageIndex(ListOf({}).Get()), -1);
}

}  // namespace
}  // namespace foliant
