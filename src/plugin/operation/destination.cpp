#include "plugin/operation/destination.h"

#include "host/host_call.h"
#include "host/host_links.h"
#include "platform/file.h"
#include "platform/native_path.h"
#include "plugin/converter_errors.h"
#include "utility/system/file_info.h"

namespace foliant {
namespace {

/// Such as "MS Excel (*.xlsx)|*.xlsx|".
U16String MakeFilter(const OutputFormat& format) {
  return HostLinks::LoadString(Atoms().*format.filterText) + u" (" + format.mask + u")|" +
         format.mask + u"|";
}

/// The document's name with the format's extension in place of its own.
HRESULT ProposeName(IDocument& document, const OutputFormat& format, U16String& name) {
  const ComPtr<IDocSourceInfo> info = AskObject(document, &IDocument::GetSourceInfo);
  if (!info) return E_FAIL;
  Bstr own;
  RETURN_IF_FAILED(FailAs(E_FAIL, info->GetName(own.Put())));
  name = U16String(own.View().substr(0, own.View().rfind(u'.'))) + u'.' + format.extension;
  return S_OK;
}

U16String GetLocation(const SourceDocument& source) {
  if (!source.registered) return {};
  const ComPtr<IFileItem> file = AskObject(*source.registered, &IRegisteredDocument::GetFile);
  return file ? GetItemPath(*file) : U16String();
}

/// Whether the file may be written. A file of the machine is only looked at, as the staged file
/// will look at it: opening it would change it before the run has anything to put in its place. The
/// system lets its administrator open a read-only file for writing. Another file system's file is
/// known only to its host, which says whether it can be opened for writing.
HRESULT CheckWritable(IFileItem& file, IFileSystem& fileSystem) {
  ComPtr<IFileSystem> local;
  RETURN_IF_FAILED(GetLocalFileSystem(local));
  if (&fileSystem == local.Get()) {
    std::string native = platform::NativePath(GetItemPath(file));
    return platform::FindReplaceable(native);
  }
  ComPtr<IStream> stream;
  return fileSystem.OpenStream(&file, OpenMode::Update, 0, nullptr, stream.Put());
}

/// Prompts until `file` is one that is new or can be written.
HRESULT InsistOnWritable(ComPtr<IFileItem>& file, WindowHandle owner) {
  while (true) {
    const ComPtr<IFileSystem> fileSystem = AskObject(*file, &IFileItem::GetFileSystem);
    if (!fileSystem) return kUserCancelled;
    if (!FindFileInfo(GetItemPath(*file))) return S_OK;
    const HRESULT opened = CheckWritable(*file, *fileSystem);
    if (Succeeded(opened)) return S_OK;

    ComPtr<IFileItem> other;
    PromptAnswer answer = PromptAnswer::None;
    HostLinks::App()->ShowSaveError(file.Get(), opened, owner, PromptButtons::RetryOrCancel,
                                    other.Put(), &answer);
    if (answer != PromptAnswer::Retry) return kUserCancelled;
    if (other) file = other;
  }
}

/// `file` stays null when the user dismisses the dialog.
HRESULT AskForFile(const SourceDocument& source, const OutputFormat& format,
                   ComPtr<IFileItem>& file) {
  IHostApp& app = *HostLinks::App();
  U16String name;
  RETURN_IF_FAILED(ProposeName(*source.opened, format, name));
  WindowHandle owner = WindowHandle::None;
  app.GetOwnerWindow(source.opened.Get(), &owner);

  ComPtr<IFileChoice> choice;
  const HRESULT shown =
      app.ShowSaveDialog(MakeFilter(format).c_str(), GetLocation(source).c_str(), name.c_str(),
                         format.extension, nullptr, owner, kHostTrue, kHostFalse, 0, choice.Put());
  if (Failed(shown) && !IsCancellation(shown)) return shown;
  if (!choice) return S_OK;
  RETURN_IF_FAILED(choice->GetItem(file.Put()));
  return file ? InsistOnWritable(file, owner) : kUserCancelled;
}

}  // namespace

HRESULT Destination::ChooseDestination(const SourceDocument& source, const OutputFormat& format,
                                       bool silent) {
  if (askedFor_) {
    if (silent) return E_INVALIDARG;
    RETURN_IF_FAILED(AskForFile(source, format, file_));
  }
  return IsDismissed() ? S_OK : ChooseOutputPath(*source.opened);
}

HRESULT Destination::ChooseOutputPath(IDocument& document) {
  const ComPtr<IFileSystem> fileSystem = AskObject(*file_, &IFileItem::GetFileSystem);
  if (!fileSystem) return E_INVALIDARG;
  ComPtr<IFileSystem> local;
  RETURN_IF_FAILED(GetLocalFileSystem(local));
  if (fileSystem == local) {
    const U16String path = GetItemPath(*file_);
    if (path.empty()) return E_INVALIDARG;
    RETURN_IF_FAILED(staged_.Create(path));
    outputPath_ = staged_.Path();
    return S_OK;
  }
  RETURN_IF_FAILED(temporary_.Create(document));
  outputPath_ = temporary_.Path();
  return S_OK;
}

HRESULT Destination::Deliver() {
  if (staged_.IsCreated()) return staged_.Commit();
  if (!temporary_.Item()) return S_OK;
  return HostLinks::FileSysLib()->CopyItem(temporary_.Item(), file_.Get(), 0, nullptr, nullptr);
}

}  // namespace foliant
