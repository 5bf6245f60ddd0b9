#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "standalone/fonts/font_catalog.h"
#include "standalone/pdf/glyph_reader.h"
#include "standalone/pdf/recording.h"

namespace foliant::standalone {

using PdfDocumentRef = EngineRef<pdf_document, pdf_drop_document>;

struct PixelSize {
  uint32_t width = 0;
  uint32_t height = 0;
};

/// What can be told of an image without decoding it.
struct ImageInfo {
  static ImageInfo Of(const fz_image& image);

  PixelSize size;
  bool stencil = false;
  std::optional<PixelSize> mask;
};

struct RecordedForm {
  std::shared_ptr<const Recording> recording;
  const Content* content = nullptr;
};

/// An open PDF file and the ids of its resources, shared by every document that shows its pages.
class PdfFile {
 public:
  PdfFile(PdfDocumentRef document, std::string name)
      : document_(std::move(document)), name_(std::move(name)), fonts_(document_.Get()) {}

  pdf_document* Get() const { return document_.Get(); }
  /// Without its folder.
  const std::string& Name() const { return name_; }
  FontCatalog& Fonts() { return fonts_; }
  ShownCodes& Codes() { return codes_; }

  /// The same id for every use of one stream object.
  ResourceId AddImage(pdf_obj* stream, const fz_image& image);
  const ImageInfo* FindImage(ResourceId id) const;

  /// Numbers the forms of a recording. They can be found for as long as it lives.
  void AddForms(const std::shared_ptr<Recording>& recording);
  std::optional<RecordedForm> FindForm(ResourceId id) const;

 private:
  PdfDocumentRef document_;
  std::string name_;
  FontCatalog fonts_;
  /// After the catalog, whose fonts it reads.
  ShownCodes codes_;

  std::vector<ImageInfo> images_;
  std::unordered_map<int, ResourceId> imageIdsByObject_;

  std::map<ResourceId, std::weak_ptr<const Recording>> recordingsByFirstForm_;
  ResourceId nextFormId_ = 0;
};

}  // namespace foliant::standalone
