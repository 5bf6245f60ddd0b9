#pragma once

// The one walk through a page's content. It leaves out what is hidden, unselected or out of sight,
// enters forms, and gathers neighbours that can only be rendered into as few pictures as it can.

#include <span>

#include "analysis/page_state.h"

namespace foliant {

/// A content object as the walk finds it.
struct ContentLevel {
  ComPtr<IContentObject> content;
  /// From the content's space to page space.
  Matrix matrix;
  /// What is visible, normalised, in the content's space.
  RectF clip;
  /// That of the enclosing forms.
  double opacity = 1;
  /// The selected items; all of them when null or empty.
  const SelectionTree* selection = nullptr;
  /// The form items that lead here from the page's content. Nothing within an annotation.
  std::optional<Vector<uint32_t>> indexPath;
  uint32_t depth = 0;
};

/// Where a walk through the page's own content starts. The page must have content.
ContentLevel PageLevel(const Page& page);

struct WalkedItem {
  IContentItem& item;
  uint32_t index = 0;
  RectF box;  ///< Normalised, in the content's space.
  /// Rises by one with each item of the walk.
  int32_t zOrder = 0;
};

/// Items that become one picture.
struct WalkedPicture {
  ItemKind kind{};  ///< That of all the items.
  std::span<const uint32_t> indices;
  RectF box;  ///< Normalised, in the content's space.
  int32_t zOrder = 0;
};

/// Receives what a walk finds, in painting order. A failure ends the walk.
class ContentSink {
 public:
  /// A path that can be a shape. A `listed` one belongs to the text, and must not be drawn.
  virtual HRESULT OnPath(const ContentLevel& level, const WalkedItem& path, bool listed) = 0;
  /// S_FALSE asks for the text to come back as part of a picture.
  virtual HRESULT OnText(const ContentLevel& level, const WalkedItem& text) = 0;
  virtual HRESULT OnPicture(const ContentLevel& level, const WalkedPicture& picture) = 0;

 protected:
  ~ContentSink() = default;
};

/// The walk takes the fraction `weight` of the current unit of `progress`.
HRESULT WalkContent(PageState& page, const ContentLevel& level, ContentSink& sink,
                    const Progress& progress, double weight);

}  // namespace foliant
