#pragma once

#include <memory>
#include <vector>

#include "host/document.h"
#include "host/page_text.h"
#include "standalone/annotations/annotation_record.h"
#include "standalone/pdf/pdf_file.h"
#include "utility/memory/com_object.h"

namespace foliant::standalone {

/// What has been worked out of a page's content.
struct PageContent {
  std::shared_ptr<const Recording> recording;
  /// Null until it is asked for.
  ComPtr<IPageText> text;
};

/// A page of the file, and the changes that one document has made to it.
struct PageEntry {
  ObjectRef object;
  /// Only what lies in each of these is left of the page.
  std::vector<std::vector<Quad>> areas;
  /// In place of the file's, once one has been inserted, changed or deleted.
  std::optional<std::vector<AnnotationRecord>> editedAnnotations;
  /// Lives for as long as a Page holds it.
  std::weak_ptr<PageContent> content;
};

/// Pages of one PDF file: all of them, or a choice.
class Document final : public ComObject<IDocument> {
 public:
  Document(std::shared_ptr<PdfFile> file, std::vector<PageEntry> pages)
      : file_(std::move(file)), pages_(std::move(pages)) {}

  /// Every document that the plug-in hands back is one of these.
  static Document& From(IDocument& document) { return static_cast<Document&>(document); }

  const std::shared_ptr<PdfFile>& File() const { return file_; }
  uint32_t PageCount() const { return static_cast<uint32_t>(pages_.size()); }
  PageEntry& Entry(uint32_t index) { return pages_[index]; }

  /// Holds on to the page read last, which is often released and at once asked for again.
  void KeepAsRecent(std::shared_ptr<PageContent> content) { recent_ = std::move(content); }

  HRESULT GetPages(IPageList** pages) override;
  HRESULT GetBlocker(IUnknown** blocker) override;
  HRESULT CheckPermission(PermissionTarget target, Permission permission, uint32_t flags,
                          int32_t* answer) override;
  HRESULT GetDocForm(IDocForm** form) override;
  HRESULT GetFont(ResourceId id, IDocFont** font) override;
  HRESULT GetFolder(BSTR* folder) override;
  HRESULT GetImage(ResourceId id, IImage** image) override;
  HRESULT GetForm(ResourceId id, IForm** form) override;
  HRESULT ResolveReference(IAnnotFormRef* reference, IReferencedObject** object) override;
  HRESULT GetSourceInfo(IDocSourceInfo** info) override;

 private:
  std::shared_ptr<PdfFile> file_;
  std::vector<PageEntry> pages_;
  std::shared_ptr<PageContent> recent_;
};

}  // namespace foliant::standalone
