/*
 * Writes PNG streams as media parts of the package, remembers them by image id and links them to
 * the part being written.
 */
#include "graphics/pictures/picture_store.h"

#include "job/ooxml.h"

namespace foliant {

std::optional<PictureStore::PictureCacheEntry> PictureStore::Find(ResourceId imageId) const {
  const auto entry = pictureCache_.find(imageId);
  return entry == pictureCache_.end() ? std::nullopt : std::optional(entry->second);
}

HRESULT PictureStore::WriteMediaPart(ObjectId picture, ResourceId imageId, Stream& png,
                                     PictureCacheEntry& entry) {
  PartWriter media(*job_.package, Concat(mediaPrefix_, picture.id, ".png"));
  RETURN_IF_FAILED(media.CopyFrom(png));
  RETURN_IF_FAILED(media.Close());
  // The entry is set and cached only after Close succeeds, so Find never returns a half-written
  // part.
  entry = {media.GetPart(), picture.id};
  if (imageId != kNoResource) pictureCache_.emplace(imageId, entry);
  return S_OK;
}

void PictureStore::Relate(ObjectId picture, const PictureCacheEntry& entry) {
  PackageAddRelation(*job_.package, job_.CurrentPart().GetPart(), Concat("rId", picture.Suffix()),
                     entry.part, relation::kImage);
  // Counts relationships rather than parts, so a reused image counts again.
  ++pictureCount_;
}

}  // namespace foliant
