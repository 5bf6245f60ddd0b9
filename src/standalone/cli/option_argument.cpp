/*
 * Stores one "Key=Value" in a format's options and refuses values out of range. The option node
 * converts the text itself; the limits in kNotes are then checked against what it holds. A refused
 * value may thus already be stored when the Failure is thrown, so the options should not be used
 * after one. The same table supplies the explanations for the help.
 */
#include "standalone/cli/option_argument.h"

#include <algorithm>
#include <array>

#include "platform/unicode.h"
#include "standalone/cli/failure.h"

namespace foliant::standalone {
namespace {

/// The values that an option takes, where the plug-in would quietly replace the others.
struct Values {
  std::string_view description;
  // It judges the converted value in the node, not the typed text, so it may be called only after
  // SetFromText has succeeded.
  bool (*include)(const OptionNode& option);
};

// Both ends belong to the range: IsWithin<72, 2400> takes 72 and 2400 but neither 71 nor 2401.
template <int32_t lowest, int32_t highest>
bool IsWithin(const OptionNode& option) {
  return option.As<int32_t>() >= lowest && option.As<int32_t>() <= highest;
}

// `shortest` is 1 where a symbol is required and 0 where the text may be empty. The size counts
// UTF-16 units, so a character that needs two of them is refused. "," passes; "5" and "-" do not,
// as they could be read as part of a number.
template <size_t shortest>
bool IsSeparator(const OptionNode& option) {
  const std::u16string text = option.ToText();
  return text.size() >= shortest && text.size() <= 1 &&
         text.find_first_of(u"0123456789+-") == text.npos;
}

// These are named constants because kNotes keeps their addresses, which must stay valid for the
// whole run.
constexpr Values kResolutions{"a number from 72 to 2400", IsWithin<72, 2400>};
constexpr Values kTwoModes{"0 or 1", IsWithin<0, 1>};
constexpr Values kThreeModes{"0, 1 or 2", IsWithin<0, 2>};
constexpr Values kSymbol{"one character that is no digit or sign", IsSeparator<1>};
constexpr Values kSymbolOrNone{"nothing, or one character that is no digit or sign",
                               IsSeparator<0>};

/// What the schema, which has keys, types and defaults, does not say about an option.
struct OptionNote {
  std::u16string_view key;
  std::string_view meaning;
  // Null when the option's type is the only limit.
  const Values* values = nullptr;
};

// The keys must be spelled as the option nodes name them. One that is missing here can still be
// set, but it has no explanation and no check beyond its type.
constexpr auto kNotes = std::to_array<OptionNote>({
    {u"FontsEmbedMode", "1 embeds no fonts; 0 and 2 embed those that the PDF embeds", &kThreeModes},
    {u"IncludeComments", "the PDF's comments become comment boxes on the page"},
    {u"PageToImage", "each page becomes one picture"},
    {u"DPICommon", "dots per inch, 72 to 2400, of what becomes a picture", &kResolutions},
    {u"CompressionCommon", "pictures are PNG with either 0 or 1", &kTwoModes},
    {u"TextConvertMode", "text stays editable (0), or becomes curves (1) or pictures (2)",
     &kThreeModes},
    {u"AllowSubstitution", "another font may replace one that cannot be embedded"},
    {u"AllowCurves", "text in such a font may become curves"},
    {u"DPIText", "dots per inch, 72 to 2400, of text that becomes a picture", &kResolutions},
    {u"CompressionText", "pictures are PNG with either 0 or 1", &kTwoModes},
    {u"UseRegionalDecAndThousandSep", "numbers are read by the locale, not by the next two"},
    {u"CustDecSymb", "the decimal symbol", &kSymbol},
    {u"CustThousandSep", "the thousands separator", &kSymbolOrNone},
    {u"NewRowForLine", "a row for each line, not for each paragraph"},
});

// An unknown key gives a note with no meaning and no limits, so callers need no special case. The
// meaning views a literal and outlives the returned copy.
OptionNote NoteOn(std::u16string_view key) {
  const auto found = std::ranges::find(kNotes, key, &OptionNote::key);
  return found == kNotes.end() ? OptionNote{key} : *found;
}

std::string ListKeys(const OptionNode& options) {
  std::string keys;
  for (const ComPtr<OptionNode>& option : options.Children()) {
    keys += (keys.empty() ? "" : ", ") + platform::ToUtf8(option->Name());
  }
  return keys;
}

}  // namespace

void StoreOption(std::string_view assignment, OptionNode& options) {
  const auto wrong = [&](std::string_view why) {
    return Failure::WrongCall("--option " + std::string(assignment) + ": " + std::string(why));
  };
  // The first "=" splits, so the value may contain others: "CustDecSymb==" sets "=". Nothing after
  // it is an empty value, which CustThousandSep accepts.
  const size_t equals = assignment.find('=');
  if (equals == assignment.npos) throw wrong("expected Key=Value");

  OptionNode* option = options.Find(platform::ToUtf16(assignment.substr(0, equals)));
  if (!option) throw wrong("unknown key; this format has " + ListKeys(options));

  const bool typed = option->SetFromText(platform::ToUtf16(assignment.substr(equals + 1)));
  if (const Values* values = NoteOn(option->Name()).values) {
    // A text that does not convert and a number out of range get the same message: for DPICommon,
    // 50 leads to "expected a number from 72 to 2400". The limits are not tried when the
    // conversion has failed.
    if (!typed || !values->include(*option))
      throw wrong("expected " + std::string(values->description));
  } else if (!typed) {
    throw wrong(option->Tag() == ValueTag::Bool ? "expected true or false" : "expected a number");
  }
}

std::string_view OptionMeaning(std::u16string_view key) { return NoteOn(key).meaning; }

}  // namespace foliant::standalone
