/*
 * Opens a spill stream in the document's folder, with a memory limit of 64 MB (0x4000000 bytes),
 * and wraps it for the host.
 */
#include "job/scratch_stream.h"

#include "utility/streams/stream_com_adapter.h"

namespace foliant {
namespace {

constexpr std::u16string_view kFilePrefix = u"~opt";
constexpr int64_t kMemoryLimit = 0x4000000;

}  // namespace

HRESULT ScratchStream::Open(Job& job) {
  Bstr folder;
  RETURN_IF_FAILED(job.sourceDocument->GetFolder(folder.Put()));
  data_.emplace(folder.View(), kFilePrefix, kMemoryLimit);
  RETURN_IF_FAILED(data_->Reset());
  // Made last, so a first Open that fails leaves ForHost null.
  adapter_ = MakeCom<StreamComAdapter>(*data_);
  return S_OK;
}

}  // namespace foliant
