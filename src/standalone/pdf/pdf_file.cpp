/*
 * Gives out ids for the images and forms of a file and finds them again. Image ids index a list
 * that only grows; form ids come in one run for each recording, which the map holds weakly by its
 * first id.
 */
#include "standalone/pdf/pdf_file.h"

namespace foliant::standalone {
namespace {

PixelSize SizeOf(const fz_image& image) {
  return {static_cast<uint32_t>(image.w), static_cast<uint32_t>(image.h)};
}

}  // namespace

ImageInfo ImageInfo::Of(const fz_image& image) {
  ImageInfo info{SizeOf(image), image.imagemask != 0};
  if (image.mask) info.mask = SizeOf(*image.mask);
  return info;
}

ResourceId PdfFile::AddImage(pdf_obj* stream, const fz_image& image) {
  const auto newId = static_cast<ResourceId>(images_.size());
  const int object = pdf_to_num(Engine(), stream);
  // A stream without an object number cannot be recognised again, so each use gets a new id. A
  // known object yields its old id, and nothing is added.
  const ResourceId id = object ? imageIdsByObject_.try_emplace(object, newId).first->second : newId;
  if (id == newId) images_.push_back(ImageInfo::Of(image));
  return id;
}

const ImageInfo* PdfFile::FindImage(ResourceId id) const {
  return id < images_.size() ? &images_[id] : nullptr;
}

void PdfFile::AddForms(const std::shared_ptr<Recording>& recording) {
  // A single content is the page itself, without forms.
  if (recording->contents.size() == 1) return;
  std::erase_if(recordingsByFirstForm_, [](const auto& entry) { return entry.second.expired(); });
  recording->firstFormId = nextFormId_;
  recordingsByFirstForm_[nextFormId_] = recording;
  nextFormId_ += static_cast<ResourceId>(recording->contents.size());
}

std::optional<RecordedForm> PdfFile::FindForm(ResourceId id) const {
  // The last run that starts at or before the id. With runs from 0 and 3, id 5 is content 2 of the
  // second.
  const auto after = recordingsByFirstForm_.upper_bound(id);
  if (after == recordingsByFirstForm_.begin()) return std::nullopt;
  const auto recording = std::prev(after)->second.lock();
  if (!recording || id - recording->firstFormId >= recording->contents.size()) return std::nullopt;
  return RecordedForm{recording, &recording->contents[id - recording->firstFormId]};
}

}  // namespace foliant::standalone
