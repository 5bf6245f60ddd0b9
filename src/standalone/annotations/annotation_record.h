#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry/matrix.h"
#include "host/interface.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

struct ActionRecord {
  Atom kind = 0;
  std::string uri;
};

/// What a page's annotation says. Texts are UTF-8, places in user space.
struct AnnotationRecord {
  /// Null for one that the plug-in has inserted.
  ObjectRef object;
  Atom kind = 0;
  RectD rect;  ///< Normalised.
  uint32_t flags = 0;
  bool inHiddenLayer = false;

  std::string contents;
  std::string author;
  std::string date;
  std::optional<ColorRef> color;
  /// What it marks; its rectangle when it names nothing.
  std::vector<Quad> quads;
  std::vector<ActionRecord> actions;

  bool Is(std::u16string_view kindName) const;
  bool IsMarkup() const;
  bool IsVisible() const;
};

/// The page's annotations in the order of its list, without those that cannot be read.
std::vector<AnnotationRecord> ReadAnnotations(pdf_document* document, pdf_obj* page,
                                              const Matrix& fromPdf);

}  // namespace foliant::standalone
