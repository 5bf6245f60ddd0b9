#include "plugin/operation/read_options.h"

#include "host/host_call.h"
#include "host/host_links.h"
#include "platform/number_format.h"
#include "plugin/option_keys.h"

namespace foliant {
namespace {

constexpr int32_t kFontsEmbedModes = 3;
constexpr int32_t kTextConvertModes = 3;
constexpr int32_t kCompressions = 2;

class OptionReader {
 public:
  explicit OptionReader(const HostValuePtr& options) : options_(options) {}

  bool Flag(const char16_t* key) const { return GetHostValueBool(GetParamChild(options_, key)); }
  int32_t Number(const char16_t* key) const {
    return GetHostValueInt(GetParamChild(options_, key));
  }

  /// A value past the last of `count` choices reads as the first.
  template <typename Enum>
  Enum Choice(const char16_t* key, int32_t count) const {
    const int32_t value = Number(key);
    return static_cast<Enum>(value < count ? value : 0);
  }

  char16_t Separator(const char16_t* key, char16_t otherwise) const {
    const HostValuePtr node = GetParamChild(options_, key);
    const std::u16string_view text = GetHostValueString(node);
    return IsNumberSeparator(text) ? text.front() : otherwise;
  }

 private:
  const HostValuePtr& options_;
};

void ReadDocxOptions(const OptionReader& read, ConvertOptions& options) {
  options.fontsEmbedMode =
      read.Choice<FontsEmbedMode>(option_key::kFontsEmbedMode, kFontsEmbedModes);
  options.includeComments = read.Flag(option_key::kIncludeComments);
  options.includeImages = read.Flag(option_key::kIncludeImages);
  options.includeLinks = read.Flag(option_key::kIncludeLinks);
}

void ReadPptxOptions(const OptionReader& read, ConvertOptions& options) {
  options.includeComments = read.Flag(option_key::kIncludeComments);
  options.includeLinks = read.Flag(option_key::kIncludeLinks);
  options.pageToImage = read.Flag(option_key::kPageToImage);
  options.dpiCommon = read.Number(option_key::kDpiCommon);
  options.compressionCommon =
      read.Choice<PictureCompression>(option_key::kCompressionCommon, kCompressions);
  options.textConvertMode =
      read.Choice<TextConvertMode>(option_key::kTextConvertMode, kTextConvertModes);
  options.embedFonts = read.Flag(option_key::kEmbedFonts);
  options.allowSubstitution = read.Flag(option_key::kAllowSubstitution);
  options.allowCurves = read.Flag(option_key::kAllowCurves);
  options.dpiText = read.Number(option_key::kDpiText);
  options.compressionText =
      read.Choice<PictureCompression>(option_key::kCompressionText, kCompressions);
}

void ReadRegionalSeparators(ConvertOptions& options) {
  const auto numbers = platform::GetLocaleNumbers(LOCALE_USER_DEFAULT);
  if (!numbers) return;
  // Index 0 of an empty separator is its NUL, which stands for none.
  options.decimalSymbol = numbers->decimalSeparator[0];
  options.thousandsSeparator = numbers->thousandsSeparator[0];
}

void ReadXlsxOptions(const OptionReader& read, ConvertOptions& options) {
  options.includeComments = options.includeImages = options.includeLinks = false;
  options.newRowForLine = read.Flag(option_key::kNewRowForLine);
  options.useRegionalSeparators = read.Flag(option_key::kUseRegionalSeparators);
  if (options.useRegionalSeparators) {
    ReadRegionalSeparators(options);
  } else {
    options.decimalSymbol = read.Separator(option_key::kDecimalSymbol, u'.');
    options.thousandsSeparator = read.Separator(option_key::kThousandsSeparator, 0);
  }
}

/// What the user has selected is exported, and nothing else, whatever the options say.
void ApplySelectionMode(SelectionMode mode, ConvertOptions& options) {
  if (mode == SelectionMode::AnnotationSelection) {
    options.includeComments = true;
  } else if (mode == SelectionMode::ContentSelection) {
    options.includeComments = false;
    options.includeImages = true;
  } else if (mode == SelectionMode::TextSelection) {
    options.includeComments = options.includeImages = options.pageToImage = false;
    options.textConvertMode = TextConvertMode::Editable;
  }
}

}  // namespace

HRESULT CopyStoredOptions(const OutputFormat& format, const HostValuePtr& options) {
  ComPtr<IOptionTree> tree;
  if (!Answered(HostLinks::App()->GetConverterOptions(0, format.converterId, tree.Put())))
    return S_OK;
  const HostValuePtr stored = GetTreeRoot(tree.Get());
  for (const char16_t* key : format.optionKeys) {
    RETURN_IF_FAILED(TakeValues(GetParamChild(options, key), GetParamChild(stored, key)));
  }
  return S_OK;
}

ConvertOptions ReadConvertOptions(const HostValuePtr& options, OutputKind kind,
                                  SelectionMode mode) {
  const OptionReader reader(options);
  ConvertOptions result;
  switch (kind) {
    case OutputKind::Docx: ReadDocxOptions(reader, result); break;
    case OutputKind::Pptx: ReadPptxOptions(reader, result); break;
    case OutputKind::Xlsx: ReadXlsxOptions(reader, result); break;
  }
  ApplySelectionMode(mode, result);
  return result;
}

bool IsNumberSeparator(std::u16string_view text) {
  return text.size() == 1 && text.find_first_of(u"0123456789+-") == std::u16string_view::npos;
}

}  // namespace foliant
