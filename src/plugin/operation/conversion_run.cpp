#include "plugin/operation/conversion_run.h"

#include "host/host_links.h"
#include "host/operation_params.h"
#include "job/job.h"
#include "plugin/converter_errors.h"
#include "plugin/operation/destination.h"
#include "plugin/operation/read_options.h"
#include "plugin/operation/read_selection.h"
#include "plugin/operation/source_document.h"
#include "plugin/option_keys.h"

namespace foliant {
namespace {

/// Shows the progress for as long as it lives.
class ProgressDisplay {
 public:
  explicit ProgressDisplay(IProgress* progress) : progress_(progress) {
    if (!progress_) return;
    const U16String title = HostLinks::LoadString(Atoms().conversionTitle);
    progress_->SetHeading(title.c_str());
    progress_->SetTitle(title.c_str());
    progress_->SetStyle(0, kStyleMask);
    progress_->Start();
  }
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;
  ~ProgressDisplay() {
    if (progress_) progress_->Stop();
  }

 private:
  static constexpr uint32_t kStyleMask = 0x11;

  IProgress* progress_;
};

struct PackageLibrary {
  const HRESULT started = PackageLibraryInit();
  ~PackageLibrary() { PackageLibraryCleanup(); }
};

template <typename Interface>
ComPtr<Interface> GetObjectOption(const HostValuePtr& options, const char16_t* key) {
  return QueryAs<Interface>(GetHostValueObject(GetParamChild(options, key)).Get());
}

/// The object of the "Selection" option; none when there is no such option, or it holds no object.
/// A selection that cannot be read must not pass for none, which would export everything.
HRESULT GetSelectionObject(const HostValuePtr& options, ComPtr<IUnknown>& object) {
  if (!options) return E_FAIL;
  HostBool present = kHostFalse;
  RETURN_IF_FAILED(options->HasChild(option_key::kSelection, 0, &present));
  if (present == kHostFalse) return S_OK;
  const HostValuePtr option = GetParamChild(options, option_key::kSelection);
  if (!option) return E_FAIL;
  ValueTag tag = ValueTag::Untyped;
  RETURN_IF_FAILED(option->GetTag(&tag));
  return tag == ValueTag::Object ? option->GetObject(object.Put()) : S_OK;
}

HRESULT ReadSelectionOption(const HostValuePtr& options, Selection& selection) {
  ComPtr<IUnknown> object;
  RETURN_IF_FAILED(GetSelectionObject(options, object));
  RETURN_IF_FAILED(ReadSelection(object.Get(), selection));
  return selection.mode == SelectionMode::Invalid ? E_INVALIDARG : S_OK;
}

/// The caller's progress object, or else a new one.
Progress ChooseProgress(const HostValuePtr& options) {
  ComPtr<IProgress> progress = GetObjectOption<IProgress>(options, option_key::kProgress);
  if (!progress) progress = AskObject(*HostLinks::App(), &IHostApp::CreateProgress);
  return Progress(progress);
}

/// Fetches the host objects through which the job reads pages.
HRESULT PrepareContentAccess(Job& job) {
  ICoreLib& core = *HostLinks::CoreLib();
  job.contentServices = QueryAs<IContentServices>(&core);
  RETURN_IF_FAILED(core.CreateTextParams(ITextParams::kVersion, job.contentParams.Put()));
  RETURN_IF_FAILED(core.CreateContentBuilder(job.contentBuilder.Put()));
  if (!job.contentServices || !job.contentParams || !job.contentBuilder) return E_FAIL;
  RETURN_IF_FAILED(job.contentParams->SetFlags(ITextParams::kForLayout));
  return job.contentParams->SetMode(0);
}

/// Only a complete package is left at the job's output path.
HRESULT WritePackage(Job& job, const OutputFormat& format) {
  const PackageLibrary library;
  RETURN_IF_FAILED(library.started);
  OwnedPackage package;
  RETURN_IF_FAILED(PackageOpen(job.outputPath, package));

  job.package = package.get();
  const HRESULT written = format.writePackage(job);
  job.package = nullptr;

  RETURN_IF_FAILED(FailAs(E_FAIL, PackageGetError(*package)));
  RETURN_IF_FAILED(written);
  return FailAs(E_FAIL, PackageClose(std::move(package)));
}

}  // namespace

HRESULT RunConversion(IOperation& operation, const OutputFormat& format, bool silent) {
  const HostValuePtr options = GetOperationParam(operation, option_key::kOptions);
  RETURN_IF_FAILED(SetOperationObject(operation, ParamSide::Output, nullptr));

  Job job(format.kind);
  RETURN_IF_FAILED(ReadSelectionOption(options, job.selection));
  if (!silent) job.progress = ChooseProgress(options);

  SourceDocument source;
  RETURN_IF_FAILED(OpenSourceDocument(operation, job, source));
  RETURN_IF_FAILED(PrepareContentAccess(job));

  Destination destination(GetObjectOption<IEditDocument>(options, option_key::kDestFile));
  RETURN_IF_FAILED(destination.ChooseDestination(source, format, silent));
  if (destination.IsDismissed()) return S_OK;
  if (destination.WasAskedFor()) RETURN_IF_FAILED(CopyStoredOptions(format, options));
  job.outputPath = destination.OutputPath();
  job.options = ReadConvertOptions(options, format.kind, job.selection.mode);

  const ProgressDisplay display(job.progress.Get());
  RETURN_IF_FAILED(WritePackage(job, format));
  RETURN_IF_FAILED(destination.Deliver());
  return SetOperationObject(operation, ParamSide::Output, destination.File());
}

}  // namespace foliant
