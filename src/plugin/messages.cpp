#include "plugin/messages.h"

#include <algorithm>

#include "host/host_atoms.h"
#include "host/host_links.h"
#include "utility/errors/error_text.h"

namespace foliant {
namespace {

constexpr HRESULT kLengthOverflow = MakeResult(0x80070216);

void ShowBox(const char16_t* text, MessageStyle style, WindowHandle owner) {
  const U16String caption = HostLinks::LoadString(Atoms().conversionTitle);
  HostLinks::App()->ShowMessageBox(text, caption.c_str(), nullptr, owner, style, nullptr);
}

}  // namespace

void ShowMessage(Atom key, MessageStyle style, WindowHandle owner) {
  ShowBox(HostLinks::LoadString(key).c_str(), style, owner);
}

void ShowConversionError(HRESULT error, WindowHandle owner) {
  WideString description;
  DescribeError(error, description);
  Bstr message(HostLinks::LoadString(Atoms().errorIntro) + u"\n\n");
  AppendBstr(message, description);
  AppendBstr(message, u"\n\n" + HostLinks::LoadString(Atoms().errorOutcome));
  ShowBox(message.Get(), MessageStyle::Error, owner);
}

HRESULT AppendBstr(Bstr& target, std::u16string_view text) {
  const std::u16string_view head = target.View();
  if (text.size() > UINT32_MAX - head.size()) return kLengthOverflow;
  Bstr joined;
  *joined.Put() = SysAllocStringLen(nullptr, static_cast<uint32_t>(head.size() + text.size()));
  if (!joined.Get()) return E_OUTOFMEMORY;
  std::ranges::copy(text, std::ranges::copy(head, joined.Get()).out);
  target = std::move(joined);
  return S_OK;
}

}  // namespace foliant
