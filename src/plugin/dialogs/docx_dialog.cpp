/*
 * Supplies the options dialog for Docx: a table of fields tied to their controls, and the items of
 * its one list. Loading, following and saving are left to the base class.
 */
#include "plugin/dialogs/options_dialogs.h"
#include "plugin/option_keys.h"

namespace foliant {
namespace {

constexpr auto kFontsList = u"options.CBFontsEmbedMode";

class DocxOptionsDialogHandler final : public OptionsDialogHandler {
 public:
  // The last number of each row is what the dialog shows when the option tree lacks the key, since
  // Load then leaves the field alone.
  explicit DocxOptionsDialogHandler(const OptionsDialogSetup& setup)
      : OptionsDialogHandler(
            setup,
            {
                {option_key::kIncludeComments, Editor::Check, u"options.CBIncludeComments", 1},
                {option_key::kIncludeImages, Editor::Check, u"options.CBIncludeImages", 1},
                {option_key::kIncludeLinks, Editor::Check, u"options.CBIncludeLinks", 1},
                {option_key::kFontsEmbedMode, Editor::Choice, kFontsList, 0},
            }) {}

 private:
  HRESULT FillLists(const HostValuePtr& /*options*/) override {
    Controls().FillWithChoices(kFontsList, u"pwright.options.fontsembedmode", 2);
    return S_OK;
  }
};

}  // namespace

ComPtr<OptionsDialogHandler> MakeDocxOptionsDialogHandler(const OptionsDialogSetup& setup) {
  return MakeCom<DocxOptionsDialogHandler>(setup);
}

}  // namespace foliant
