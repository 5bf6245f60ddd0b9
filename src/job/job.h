#pragma once

#include "host/content_services.h"
#include "job/hyperlinks.h"
#include "job/options.h"
#include "job/output_kind.h"
#include "job/part_writer.h"
#include "job/progress.h"
#include "job/selection.h"

namespace foliant {

/// A number that no other drawing object of the package has.
struct ObjectId {
  uint32_t id = 0;

  /// What follows "rId" in a relationship id: a number of 16 bits, after a letter where needed.
  String Suffix() const;
};

/// What one conversion knows. The run makes a fresh one, fills it and hands it to a package writer.
class Job {
 public:
  explicit Job(OutputKind kind) : outputKind(kind) {}
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  const OutputKind outputKind;
  ConvertOptions options;
  Selection selection;
  Progress progress;

  ComPtr<IDocument> sourceDocument;
  ComPtr<IContentServices> contentServices;
  ComPtr<IContentBuilder> contentBuilder;
  ComPtr<ITextParams> contentParams;

  /// The file being written, which is also the base of relative links.
  U16String outputPath;
  /// Open while the package writer runs.
  Package* package = nullptr;
  HyperlinkRegistry hyperlinks;

  /// The innermost open PagePart.
  PartWriter& CurrentPart() { return *curStream_; }

  /// Writes the pieces into the current part.
  template <typename... Pieces>
  void Emit(const Pieces&... pieces) {
    curStream_->Emit(pieces...);
  }

  /// A failure once any write to the package has failed.
  HRESULT CheckWrites() const { return foliant::CheckWrites(*package); }

  ObjectId NextObjectId() { return {nextObjectId_++}; }
  LinkIndex RegisterLinkUri(std::u16string_view uri);

 private:
  friend class PagePart;

  /// Clear of the fixed relationship ids.
  static constexpr uint32_t kFirstObjectId = 100;

  PartWriter* curStream_ = nullptr;
  uint32_t nextObjectId_ = kFirstObjectId;
};

/// The part that pages are written into: the document, a slide or a worksheet. While it lives, it
/// receives what the job emits.
class PagePart : public PartWriter {
 public:
  PagePart(Job& job, std::string_view name, std::string_view contentType)
      : PartWriter(*job.package, name, contentType),
        job_(job),
        outer_(std::exchange(job.curStream_, this)) {}
  ~PagePart() { job_.curStream_ = outer_; }

 private:
  Job& job_;
  PartWriter* outer_;
};

}  // namespace foliant
