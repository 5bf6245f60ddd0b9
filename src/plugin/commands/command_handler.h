#pragma once

#include "host/events.h"
#include "utility/dispatch/dual.h"
#include "utility/memory/com_object.h"

namespace foliant {

class Plugin;

/// Answers for the six commands, and listens to the events at which they are placed or change.
class CommandHandler final : public ComObject<Dual<IEventListener>, ICmdHandler> {
 public:
  explicit CommandHandler(Plugin& plugin) : plugin_(plugin) {}

  HRESULT OnEvent(Atom event, IUnknown* data, IUnknown* sender) override;

  HRESULT UpdateState(ICommand* command, IUnknown* item, IUnknown* context,
                      CommandState* state) override;
  HRESULT Execute(CommandReason reason, ICommand* command, IUnknown* item,
                  IUnknown* context) override;

 private:
  Plugin& plugin_;
};

}  // namespace foliant
