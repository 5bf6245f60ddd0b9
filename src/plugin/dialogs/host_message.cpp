/*
 * Wraps a message in a request object that the host application runs, then reads the answer and
 * the typed text back from that object.
 */
#include "plugin/dialogs/host_message.h"

#include "host/host_links.h"
#include "utility/memory/com_object.h"

namespace foliant {
namespace {

struct MessageRequest final : ComObject<IHostRequest> {
  MessageDescription description;
  uintptr_t first = 0;
  uintptr_t second = 0;
  Bstr text;
  int32_t answer = 0;

  HRESULT Run() override { return ShowHostMessage(); }

  HRESULT ShowHostMessage() {
    IUiLib* ui = HostLinks::UiLib();
    // The answer keeps its initial 0 on this path, which is how the caller learns that nothing was
    // shown.
    if (!ui) return E_NOTIMPL;
    // The owner may have closed while the request waited, or be covered by a dialog by now.
    description.owner =
        platform::IsWindow(description.owner) ? platform::GetActiveWindow() : WindowHandle::None;
    return ui->ShowMessage(&description, first, second, text.Put(), &answer);
  }
};

}  // namespace

int32_t RunHostMessage(const MessageDescription& description, uintptr_t first, uintptr_t second,
                       U16String* text) {
  const auto request = MakeCom<MessageRequest>();
  // The request keeps its own copy, because running it replaces the owner window.
  request->description = description;
  request->first = first;
  request->second = second;
  HostLinks::App()->RunRequest(request.Get(), 0);
  if (text) *text = request->text.View();
  return request->answer;
}

}  // namespace foliant
