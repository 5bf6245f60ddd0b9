#pragma once

#include <optional>
#include <span>

#include "analysis/content/content_walk.h"
#include "graphics/drawing.h"
#include "graphics/pictures/picture_store.h"

namespace foliant {

/// A picture whose medium is in the package, related to the current part.
struct Picture {
  ObjectId id;
  uint32_t mediaName = 0;
  ShapePlacement placement;
  EmuPoint extent;
  double opacity = 1;
  /// What the items cover, in page space.
  RectF box;
  /// The text that the picture shows, for a reader that cannot see it.
  U16String description;
};

/// Has the host encode or render items of one kind, and stores the result. `picture` stays empty
/// when there is nothing to show.
HRESULT MakePicture(Page& page, PictureStore& store, const ContentLevel& level, ItemKind kind,
                    std::span<const uint32_t> indices, std::optional<Picture>& picture);

}  // namespace foliant
