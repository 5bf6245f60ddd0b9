#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "host/events.h"
#include "standalone/host_entry.h"

namespace foliant::standalone {

class EventServer final : public ComObject<IEventServer> {
 public:
  /// Tells the listeners in the order in which they subscribed.
  void Raise(std::u16string_view event, IUnknown& data, IUnknown& sender) const;
  void DropListeners() { listeners_.clear(); }

  HRESULT Subscribe(Atom event, IEventListener* listener, uint32_t flags) override;

 private:
  std::vector<std::pair<Atom, ComPtr<IEventListener>>> listeners_;
};

}  // namespace foliant::standalone
