#pragma once

#include <optional>

#include "job/job.h"

namespace foliant {

/// The media parts of one package. An image that is shown many times is stored once.
class PictureStore {
 public:
  struct PictureCacheEntry {
    Part* part = nullptr;
    /// The object id of the picture that has stored it, which is also in the part's name.
    uint32_t mediaName = 0;
  };

  /// `mediaPrefix` is "word/media/image" or "ppt/media/image".
  PictureStore(Job& job, std::string_view mediaPrefix) : job_(job), mediaPrefix_(mediaPrefix) {}

  /// Office opens no package with more pictures.
  bool IsFull() const { return pictureCount_ > kMaxPictures; }

  std::optional<PictureCacheEntry> Find(ResourceId imageId) const;

  /// Makes a media part of `png`. With an image id, Find gives it from now on.
  HRESULT WriteMediaPart(ObjectId picture, ResourceId imageId, Stream& png,
                         PictureCacheEntry& entry);

  /// Lets the current part show the medium under the picture's relationship id.
  void Relate(ObjectId picture, const PictureCacheEntry& entry);

 private:
  static constexpr uint32_t kMaxPictures = 65500;

  Job& job_;
  std::string_view mediaPrefix_;
  HashMap<ResourceId, PictureCacheEntry> pictureCache_;
  uint32_t pictureCount_ = 0;
};

}  // namespace foliant
