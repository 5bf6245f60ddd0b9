#pragma once

#include <memory>

#include "standalone/pdf/pdf_file.h"
#include "standalone/pdf/recording.h"

namespace foliant::standalone {

struct ContentSource {
  /// A stream, or an array of them.
  pdf_obj* contents = nullptr;
  pdf_obj* resources = nullptr;
  /// From the space of the stream to that of the recording.
  Matrix matrix;
  /// What can be seen of it, in the space of the recording.
  RectD visible;
  /// Whether `visible` also becomes a clip, as the box of an appearance does.
  bool clipped = false;
};

/// Interprets the content. Of a damaged one it gives what can be had. Throws WorkCancelled, and
/// std::length_error for content that would not fit into memory.
std::shared_ptr<Recording> Record(PdfFile& file, const ContentSource& source);

}  // namespace foliant::standalone
