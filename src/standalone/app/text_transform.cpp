// This host's one transform only marks a text as stored. It hides nothing, and the host keeps no
// secrets.

#include "standalone/app/libraries.h"

namespace foliant::standalone {
namespace {

// The prefix that ApplyTransform puts in front of a text and that UndoTransform demands and takes
// off again. Both use this constant, so they stay in step when it changes.
constexpr std::u16string_view kMark = u"stored:";

class TextValue final : public ComObject<ITextValue> {
 public:
  explicit TextValue(std::u16string_view text) : text_(text) {}

  HRESULT GetText(BSTR* text) override { return GiveText(text, text_); }
  HRESULT SetText(const char16_t* text) override { return Keep(text_, text); }
  // A `length` beyond the end takes the whole text. The cut piece is copied into a string first
  // because SetText reads up to a terminator, and a view that ends inside the text has none there.
  HRESULT SetStoredText(const char16_t* text, uint32_t length) override {
    return Guard([&] { return SetText(std::u16string(TextOf(text).substr(0, length)).c_str()); });
  }

 private:
  std::u16string text_;
};

}  // namespace

HRESULT ServicesLib::CreateTextValue(uint32_t /*flags*/, ITextValue** value) {
  return GiveNew<TextValue>(value, u"");
}

HRESULT ServicesLib::ApplyTransform(IUnknown* transform, ITextValue* plain, ITextValue** stored) {
  Bstr text;
  // The null checks come first in the expression, so neither pointer is used before it is known to
  // be set. `transform` is only checked, and no method of it is called.
  RETURN_IF_FAILED(transform && plain ? plain->GetText(text.Put()) : E_POINTER);
  return GiveMade(stored,
                  [&] { return MakeCom<TextValue>(std::u16string(kMark).append(text.View())); });
}

HRESULT ServicesLib::UndoTransform(IUnknown* transform, ITextValue* stored, ITextValue** plain) {
  Bstr text;
  RETURN_IF_FAILED(transform && stored ? stored->GetText(text.Put()) : E_POINTER);
  // A text without the mark is refused, not passed through. "stored:abc" loses its first 7
  // characters and gives "abc"; a text that was marked twice loses one mark for each call.
  if (!text.View().starts_with(kMark)) return E_INVALIDARG;
  return GiveNew<TextValue>(plain, text.View().substr(kMark.size()));
}

}  // namespace foliant::standalone
