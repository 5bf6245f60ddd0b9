#pragma once

// Carries a page's annotations into the output. Highlights go beneath the text and the rest above
// it, so a page has two passes. Neither does anything unless comments are wanted.

#include "analysis/content/content_walk.h"
#include "host/annotation.h"

namespace foliant {

enum class AnnotationPass { Highlights, Others };

/// What an annotation looks like.
struct Appearance {
  ContentLevel level;
  /// From the space of its content to the upright page.
  Matrix matrix;
};

/// A format's way of showing annotations.
class AppearanceWriter {
 public:
  /// The page's `curHyperlink` is that of the annotation.
  virtual HRESULT WriteAppearance(const Appearance& appearance, const Progress& progress) = 0;
  virtual void WriteCommentBox(IAnnot& annot) = 0;
  /// Whether the format highlights text itself, in place of drawing the highlight annotations.
  /// Their notes then come in the pass of the others.
  virtual bool MarksHighlights() const { return false; }
  virtual void MarkHighlight(IAnnotData& /*data*/) {}

 protected:
  ~AppearanceWriter() = default;
};

/// Whether the host shows the annotation in an export, and it is not flagged hidden: the flag
/// counts whatever the host answers.
bool IsAnnotationShown(Job& job, IAnnot& annot);

HRESULT WriteAnnotations(PageState& page, AnnotationPass pass, AppearanceWriter& writer);

}  // namespace foliant
