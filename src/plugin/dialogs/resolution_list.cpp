/*
 * Fills a resolution combo box with preset texts and attaches a number object to its edit part,
 * then moves the value between that object and the field. Fill has to come before Show and
 * ReadDpi, which do nothing without the number object.
 */
#include "plugin/dialogs/resolution_list.h"

#include "host/host_atoms.h"
#include "host/host_call.h"
#include "host/host_links.h"
#include "utility/errors/error_code.h"
#include "utility/numeric.h"
#include "utility/text/message_formatter.h"

namespace foliant {
namespace {

constexpr int32_t kPresets[] = {72, 96, 110, 144, 150, 192, 200, 300};
constexpr double kMinDpi = 72;
constexpr double kMaxDpi = 2400;
constexpr double kStep = 1;
constexpr int32_t kPrecision = 2;
constexpr uint32_t kNoUnit = 0xFFFF;
constexpr double kUnscaled = 1;

U16String FormatPreset(int32_t dpi) {
  MessageFormatter text(HostLinks::LoadTextByKey(u"pwright.options.dpilevel"));
  text.SetArgInt(1, dpi);
  return U16String(text.Text().View());
}

}  // namespace

void ResolutionList::Fill(const DialogControls& controls) {
  const ComPtr<IListControl> list = controls.QueryListControl(Control());
  if (!list) return;
  number_ = AskObject(*HostLinks::UiLib(), &IUiLib::CreateNumberValue);
  if (number_) {
    const ComPtr<IControl> editPart = AskObject(*list, &IListControl::GetEdit);
    // If the edit part has no number interface, the presets below are still added.
    if (const auto edit = QueryPart<INumberEdit>(editPart.Get())) edit->SetNumber(number_.Get());
    const U16String format = u"%n " + HostLinks::LoadString(Atoms().dpi);
    number_->Configure(kMinDpi, kMaxDpi, kStep, kPrecision, kNoUnit, format.c_str(), kUnscaled);
    number_->SetAllowedCharacters(u"0123456789");
  }
  for (const int32_t dpi : kPresets) controls.AppendItem(Control(), FormatPreset(dpi).c_str());
}

void ResolutionList::Show() const {
  if (number_) number_->SetValue(field_.number);
}

HRESULT ResolutionList::ReadDpi() {
  if (!number_) return S_OK;
  double dpi = 0;
  const HRESULT read = number_->GetValue(&dpi);
  // A failed read leaves the field as it was. Otherwise the fraction is dropped: 150.8 becomes
  // 150.
  if (ErrorCode(read).Severity() == ErrorSeverity::Success) field_.number = Truncate(dpi);
  return read;
}

}  // namespace foliant
