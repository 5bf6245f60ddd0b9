#include "plugin/host_files.h"

#include "host/host_call.h"
#include "host/host_links.h"
#include "platform/file.h"

namespace foliant {

HRESULT GetLocalFileSystem(ComPtr<IFileSystem>& fileSystem) {
  RETURN_IF_FAILED(HostLinks::FileSysLib()->GetLocalFileSystem(fileSystem.Put()));
  return fileSystem ? S_OK : E_FAIL;
}

U16String GetItemPath(IFileItem& item) {
  Bstr path;
  if (const ComPtr<IFileSystem> fileSystem = AskObject(item, &IFileItem::GetFileSystem)) {
    Answered(fileSystem->GetPath(&item, 0, nullptr, path.Put()));
  }
  return U16String(path.View());
}

TemporaryFile::~TemporaryFile() {
  leftover_.Forget();
  if (item_ && Succeeded(fileSystem_->Delete(item_.Get(), 0, nullptr))) return;
  if (!path_.empty()) platform::DeleteFile(path_);
}

HRESULT TemporaryFile::Create(IDocument& document) {
  Bstr folder;
  RETURN_IF_FAILED(document.GetFolder(folder.Put()));
  RETURN_IF_FAILED(GetLocalFileSystem(fileSystem_));
  RETURN_IF_FAILED(platform::GetTempFileName(folder.View(), u"kvt", path_));
  leftover_.Watch(path_);
  RETURN_IF_FAILED(fileSystem_->GetItem(path_.c_str(), 0, nullptr, item_.Put()));
  return item_ ? S_OK : E_FAIL;
}

HRESULT TemporaryFile::OpenForReading(ComPtr<IStream>& stream) const {
  return fileSystem_->OpenStream(item_.Get(), OpenMode::Read, 0, nullptr, stream.Put());
}

}  // namespace foliant
