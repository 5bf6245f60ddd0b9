#pragma once

#include "platform/staged_file.h"
#include "plugin/host_files.h"
#include "plugin/operation/source_document.h"
#include "plugin/output_format.h"

namespace foliant {

/// Where a run's package goes. It is written into a new file, so that a run that fails or is
/// cancelled leaves the destination as it was: beside the destination when that is a local file,
/// which the new one replaces, and otherwise in the document's folder, from where the package is
/// copied, as the package writer needs a path of the machine.
class Destination {
 public:
  /// Without a `file` the user is asked for one.
  explicit Destination(ComPtr<IFileItem> file) : file_(std::move(file)), askedFor_(!file_) {}

  HRESULT ChooseDestination(const SourceDocument& source, const OutputFormat& format, bool silent);

  bool WasAskedFor() const { return askedFor_; }
  /// The user closed the save dialog without choosing.
  bool IsDismissed() const { return !file_; }
  IFileItem* File() const { return file_.Get(); }
  const U16String& OutputPath() const { return outputPath_; }

  /// Brings the complete package at the output path to the file.
  HRESULT Deliver();

 private:
  HRESULT ChooseOutputPath(IDocument& document);

  ComPtr<IFileItem> file_;
  bool askedFor_;
  U16String outputPath_;
  platform::StagedFile staged_;
  TemporaryFile temporary_;
};

}  // namespace foliant
