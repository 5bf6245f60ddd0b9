/*
 * Supplies the options dialog for Pptx, in which some controls enable or disable others. The base
 * class loads and saves the fields and follows the check boxes and plain lists; the two
 * resolutions are Custom fields, which ResolutionList shows and reads. When the page-to-image,
 * text mode or embed-fonts control reports an event, the state of the dependent controls is worked
 * out again from the fields, not from the controls.
 */
#include "host/host_call.h"
#include "job/options.h"
#include "plugin/dialogs/options_dialogs.h"
#include "plugin/dialogs/resolution_list.h"
#include "plugin/option_keys.h"

namespace foliant {
namespace {

constexpr auto kPageToImageCheck = u"options.CBPageToImage";
constexpr auto kTextModeList = u"options.CBTextMode";
constexpr auto kEmbedFontsCheck = u"options.CBEmbedFonts";
constexpr auto kFontIssuesLabel = u"options.LBIssuesFont";
constexpr auto kSubstitutionCheck = u"options.CBAllowSubstitution";
constexpr auto kCurvesCheck = u"options.CBAllowCurves";
constexpr auto kTextDpiList = u"options.CBdpiText";
constexpr auto kCommonCompressionList = u"options.CBCompresComm";
constexpr auto kTextCompressionList = u"options.CBCompresText";

class PptxOptionsDialogHandler final : public OptionsDialogHandler {
 public:
  // A control comes after those whose state it reads to enable others.
  explicit PptxOptionsDialogHandler(const OptionsDialogSetup& setup)
      : OptionsDialogHandler(
            setup,
            {
                {option_key::kIncludeComments, Editor::Check, u"options.CBIncludeComments", 1},
                {option_key::kIncludeLinks, Editor::Check, u"options.CBIncludeLinks", 1},
                {option_key::kAllowSubstitution, Editor::Check, kSubstitutionCheck, 1},
                {option_key::kAllowCurves, Editor::Check, kCurvesCheck, 1},
                {option_key::kTextConvertMode, Editor::Choice, kTextModeList, 0},
                {option_key::kEmbedFonts, Editor::Check, kEmbedFontsCheck, 1},
                {option_key::kCompressionText, Editor::Choice, kTextCompressionList, 0},
                {option_key::kPageToImage, Editor::Check, kPageToImageCheck, 0},
                {option_key::kCompressionCommon, Editor::Choice, kCommonCompressionList, 0},
                {option_key::kDpiCommon, Editor::Custom, u"options.CBdpiComm", 96},
                {option_key::kDpiText, Editor::Custom, kTextDpiList, 96},
            }) {}

 private:
  HRESULT FillLists(const HostValuePtr& options) override {
    if (Ask(*options, &HostValue::GetCount) == 0) return E_INVALIDARG;
    const DialogControls controls = Controls();
    // The last argument is the number of items: 1 adds only the text of
    // "pwright.options.compress.0", while 3 for the text modes adds .0 to .2.
    controls.FillWithChoices(kCommonCompressionList, u"pwright.options.compress", 1);
    controls.FillWithChoices(kTextModeList, u"pwright.options.textmode", 3);
    controls.FillWithChoices(kTextCompressionList, u"pwright.options.compress", 1);
    commonDpi_.Fill(controls);
    textDpi_.Fill(controls);
    return S_OK;
  }

  void SetDialogControls() override {
    OptionsDialogHandler::SetDialogControls();
    // The base class shows nothing for Custom fields, so the two resolutions have to be shown
    // here.
    commonDpi_.Show();
    textDpi_.Show();
    ApplyPageToImageState();
  }

  std::optional<HRESULT> OnControl(ControlCode code, Atom id) override {
    // The base class has already updated the field when this runs, so the new state can be read
    // from it. These two tests come before the filter on codes, because a check box reports
    // Toggled, which the filter turns away.
    if (IsControl(id, kPageToImageCheck)) ApplyPageToImageState();
    if (IsControl(id, kTextModeList) || IsControl(id, kEmbedFontsCheck)) ApplyTextModeState();
    if (code != ControlCode::TextEdited && code != ControlCode::Selected) return std::nullopt;
    if (IsControl(id, commonDpi_.Control())) return commonDpi_.ReadDpi();
    if (!IsControl(id, textDpi_.Control())) return std::nullopt;
    textDpi_.ReadDpi();
    return S_OK;
  }

  /// A page that becomes one picture has no text to convert.
  bool KeepsText() { return Field(option_key::kPageToImage).number == 0; }

  void ApplyPageToImageState() {
    Controls().Enable({u"options.GBTextOpt", u"options.LBMode", kTextModeList,
                       u"options.LBTextRaster", u"options.IBTextRaster", u"options.LBdpiText",
                       u"options.LBCompresText", kTextDpiList, kTextCompressionList},
                      KeepsText());
    // The font controls depend on KeepsText too, so their state has to be worked out again after
    // each change of the page option.
    ApplyTextModeState();
  }

  /// Fonts only matter for text that stays text.
  void ApplyTextModeState() {
    const auto mode = static_cast<TextConvertMode>(Field(option_key::kTextConvertMode).number);
    const bool usesFonts =
        KeepsText() && mode != TextConvertMode::Curves && mode != TextConvertMode::Images;
    // Modes other than Editable count as embedding by themselves. With page-to-image off, mode
    // Editable and embed fonts at 0, usesFonts is true and embeds is false: the substitution box
    // is disabled, while the curves and embed boxes stay enabled.
    const bool embeds =
        mode != TextConvertMode::Editable || Field(option_key::kEmbedFonts).number != 0;
    Controls().Enable({kSubstitutionCheck}, usesFonts && embeds);
    Controls().Enable({kCurvesCheck, kEmbedFontsCheck, kFontIssuesLabel}, usesFonts);
  }

  // Refers to an element of the base class's field vector, which is complete before the members of
  // this class are built.
  ResolutionList commonDpi_{Field(option_key::kDpiCommon)};
  ResolutionList textDpi_{Field(option_key::kDpiText)};
};

}  // namespace

ComPtr<OptionsDialogHandler> MakePptxOptionsDialogHandler(const OptionsDialogSetup& setup) {
  return MakeCom<PptxOptionsDialogHandler>(setup);
}

}  // namespace foliant
