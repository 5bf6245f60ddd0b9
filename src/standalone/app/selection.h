#pragma once

// What a user can select. Pages and indices count from 0.

#include <cstdint>
#include <variant>
#include <vector>

#include "host/document.h"
#include "host/selection.h"
#include "platform/com_ptr.h"

namespace foliant::standalone {

struct SelectedPages {
  std::vector<uint32_t> pages;
};

struct SelectedArea {
  uint32_t page = 0;
  RectD area;  ///< In points from the lower left corner of the page as it is shown.
};

struct CharRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

struct SelectedText {
  uint32_t page = 0;
  std::vector<CharRange> ranges;  ///< In reading order.
};

struct SelectedObjects {
  uint32_t page = 0;
  /// Each is the index of an item of the page, followed by the indices of items within forms.
  std::vector<std::vector<uint32_t>> paths;
};

struct SelectedAnnots {
  uint32_t page = 0;
  std::vector<uint32_t> indices;
};

using Selection =
    std::variant<SelectedPages, SelectedArea, SelectedText, SelectedObjects, SelectedAnnots>;

/// The object through which the plug-in reads a selection in `document`.
HRESULT MakeSelection(IDocument& document, const Selection& selection, ComPtr<ISelection>& made);

}  // namespace foliant::standalone
