#include "host/resource_stream.h"

#include <span>

#include "utility/errors/guard.h"
#include "utility/streams/memory_streams.h"
#include "utility/streams/stream_com_adapter.h"
#include "utility/system/resources.h"

namespace foliant {

ComPtr<IStream> LoadResourceStream(uint16_t id, std::string_view type) {
  const std::optional<std::string_view> bytes = FindOwnResource(type, id);
  if (!bytes) return nullptr;
  ComPtr<IStream> stream;
  Guard([&] {
    MemoryBlockStream copy;
    size_t written = 0;
    RETURN_IF_FAILED(copy.Allocate());
    RETURN_IF_FAILED(copy.Write(std::as_bytes(std::span(*bytes)), written));
    stream = MakeCom<StreamComAdapter>(copy);
    return S_OK;
  });
  return stream;
}

}  // namespace foliant
