#pragma once

#include <optional>

#include "job/job.h"
#include "utility/streams/spill_stream.h"

namespace foliant {

/// Takes a picture or a font program from the host. A large one spills into the document's folder.
class ScratchStream {
 public:
  HRESULT Open(Job& job);

  /// The host's end.
  IStream* ForHost() const { return adapter_.Get(); }
  /// Ours, with a position of its own.
  Stream& Data() { return *data_; }

 private:
  std::optional<SpillStream> data_;
  ComPtr<IStream> adapter_;
};

}  // namespace foliant
