/*
 * Supplies the options dialog for Xlsx: a row rule, a choice between regional and custom number
 * separators, and the two custom separators. The radio buttons share one Custom field, which this
 * class shows and reads itself; the base class shows and follows the others. The separators are
 * checked on OK, and only when the custom choice is active.
 */
#include "plugin/dialogs/options_dialogs.h"
#include "plugin/messages.h"
#include "plugin/operation/read_options.h"
#include "plugin/option_keys.h"

namespace foliant {
namespace {

constexpr auto kRowRuleList = u"options.CBRowRul";
constexpr auto kRegionalRadio = u"options.RBRegional";
constexpr auto kCustomRadio = u"options.RBCustom";
constexpr auto kDecimalList = u"options.CBDecimal";
constexpr auto kThousandsList = u"options.CBThousands";

class XlsxOptionsDialogHandler final : public OptionsDialogHandler {
 public:
  explicit XlsxOptionsDialogHandler(const OptionsDialogSetup& setup)
      : OptionsDialogHandler(
            setup, {
                       {option_key::kNewRowForLine, Editor::Choice, kRowRuleList, 0},
                       {option_key::kUseRegionalSeparators, Editor::Custom, kRegionalRadio, 1},
                       {option_key::kDecimalSymbol, Editor::Text, kDecimalList},
                       {option_key::kThousandsSeparator, Editor::Text, kThousandsList},
                   }) {}

 private:
  HRESULT FillLists(const HostValuePtr& /*options*/) override {
    const DialogControls controls = Controls();
    controls.FillWithChoices(kRowRuleList, u"pwright.options.newRow", 2);
    for (const char16_t* symbol : {u".", u","}) controls.AppendItem(kDecimalList, symbol);
    for (const char16_t* symbol : {u",", u"."}) controls.AppendItem(kThousandsList, symbol);
    return S_OK;
  }

  void SetDialogControls() override {
    // Has to precede the base call, which writes the text to the control.
    if (decimal_.empty()) decimal_.push_back(u'.');
    OptionsDialogHandler::SetDialogControls();
    Controls().SetChecked(regional_ ? kRegionalRadio : kCustomRadio, true);
    UseRegional(regional_ != 0);
  }

  std::optional<HRESULT> OnControl(ControlCode code, Atom id) override {
    if (code != ControlCode::Toggled) return std::nullopt;
    for (const char16_t* radio : {kRegionalRadio, kCustomRadio}) {
      if (!IsControl(id, radio)) continue;
      // A radio button that reports being switched off changes nothing; only the checked one
      // decides. Comparing pointers is enough, because the loop takes its values from the same
      // constants.
      if (Controls().IsChecked(radio)) UseRegional(radio == kRegionalRadio);
      return S_OK;
    }
    return std::nullopt;
  }

  void UseRegional(bool regional) {
    regional_ = regional ? 1 : 0;
    Controls().Enable({kDecimalList, kThousandsList}, !regional);
  }

  bool Validate() override { return regional_ != 0 || ValidateSeparators(); }

  bool ValidateSeparators() const {
    const HostAtoms& atoms = Atoms();
    if (!IsNumberSeparator(decimal_)) return Refuse(kDecimalList, atoms.decimalError);
    // The thousands separator may be left empty; the decimal symbol is tested in any case.
    if (!thousands_.empty() && !IsNumberSeparator(thousands_)) {
      return Refuse(kThousandsList, atoms.thousandsError);
    }
    // Two symbols that each pass are still refused when equal, such as a comma in both, since
    // grouping and fraction would then look the same.
    if (decimal_ == thousands_) return Refuse(kThousandsList, atoms.decimalThousandsError);
    return true;
  }

  bool Refuse(const char16_t* list, Atom reason) const {
    Controls().FocusDialogControl(list);
    ShowMessage(reason, MessageStyle::Error, GetDialogWindow());
    return false;
  }

  // These refer to the base class's fields, so a change made through them is what
  // SaveDialogOptions later writes to the tree.
  int32_t& regional_ = Field(option_key::kUseRegionalSeparators).number;
  U16String& decimal_ = Field(option_key::kDecimalSymbol).text;
  U16String& thousands_ = Field(option_key::kThousandsSeparator).text;
};

}  // namespace

ComPtr<OptionsDialogHandler> MakeXlsxOptionsDialogHandler(const OptionsDialogSetup& setup) {
  return MakeCom<XlsxOptionsDialogHandler>(setup);
}

}  // namespace foliant
