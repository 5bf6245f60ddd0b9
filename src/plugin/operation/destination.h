#pragma once

#include "plugin/host_files.h"
#include "plugin/operation/source_document.h"
#include "plugin/output_format.h"

namespace foliant {

/// Where a run's package goes. The package writer needs a path of the machine, so a file in another
/// of the host's file systems gets its content through a temporary file.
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

  /// Brings the package at the output path to the file, if it is not there already.
  HRESULT Deliver() const;

 private:
  HRESULT ChooseOutputPath(IDocument& document);

  ComPtr<IFileItem> file_;
  bool askedFor_;
  U16String outputPath_;
  TemporaryFile temporary_;
};

}  // namespace foliant
