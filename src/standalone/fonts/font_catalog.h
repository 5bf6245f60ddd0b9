#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "host/content_services.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

struct FontInfo {
  FontDescRef font;
  /// Null for a font that is not among the resources of the content that uses it.
  ObjectRef dictionary;
  /// The base name without a subset tag; never empty.
  std::string name;
  /// The family that can stand in for the font; empty when there is none.
  std::string family;
  /// The output carries the font's own program, which advances by the PDF's widths.
  bool embedded = false;
  bool bold = false;
  bool italic = false;
  FontMetrics metrics;
};

/// The fonts of one PDF file, numbered in the order in which its pages first use them.
class FontCatalog {
 public:
  explicit FontCatalog(pdf_document* document) : document_(document) {}

  pdf_document* Document() const { return document_; }

  /// The same id for every use of one font.
  ResourceId Add(pdf_font_desc* font, pdf_obj* dictionary);
  /// Null for an unknown id. The entry stays in place for as long as the catalog lives.
  const FontInfo* Find(ResourceId id) const;

  /// What the output font advances by for `text`, in ems; 0 when that is the PDF's own width.
  float OutputAdvance(ResourceId id, std::u32string_view text);
  /// As IContentServices::WriteFontProgram.
  HRESULT WriteProgram(ResourceId id, IStream& program);

 private:
  pdf_document* document_;
  std::deque<FontInfo> fonts_;
  std::unordered_map<const pdf_font_desc*, ResourceId> ids_;
};

}  // namespace foliant::standalone
