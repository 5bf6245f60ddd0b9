/*
 * Passes named events to subscribed listeners, matching them by atom; a listener that subscribes
 * twice to an event is told twice.
 */
#include "standalone/app/events.h"

#include "standalone/atom_table.h"

namespace foliant::standalone {

void EventServer::Raise(std::u16string_view event, IUnknown& data, IUnknown& sender) const {
  const Atom raised = InternAtom(event);
  // A listener may subscribe while it is told.
  const auto listeners = listeners_;
  // Walks the copy, because a subscription made meanwhile could move the elements of listeners_;
  // the newcomer first hears the next event.
  for (const auto& [wanted, listener] : listeners) {
    if (wanted == raised) listener->OnEvent(raised, &data, &sender);
  }
}

HRESULT EventServer::Subscribe(Atom event, IEventListener* listener, uint32_t /*flags*/) {
  if (!listener) return E_INVALIDARG;
  return Serve([&] {
    listeners_.emplace_back(event, listener);
    return S_OK;
  });
}

}  // namespace foliant::standalone
