#pragma once

#include <optional>

#include "analysis/font_cache.h"

namespace foliant {

/// Faces of one name that a package lists together: each rank at most once, in ascending order.
using FontGroup = Vector<const FontRec*>;

/// What documents and presentations have in common when they embed fonts.
class FontEmbedder {
 protected:
  FontEmbedder(Job& job, FontCache& cache) : job_(job), cache_(cache) {}
  ~FontEmbedder() = default;

  /// Embeds the font of a character, unless that has been done or has proved impossible.
  /// `previous` is the font of the character before, which saves looking it up again.
  HRESULT EmbedFontOf(IPageText& text, uint32_t charIndex, std::optional<ResourceId>& previous);

  /// Stores a sound program as a part, and notes in `record` how to refer to that.
  virtual HRESULT WriteFontPart(String& program, FontRec& record) = 0;
  /// Writes the part, and relates it to `owner`.
  HRESULT StorePart(std::string_view name, std::string_view content, Part* owner,
                    std::string_view relationId);

  /// The embedded fonts by name. A second font of the same name and rank opens a further group.
  Vector<FontGroup> GroupEmbeddedFonts() const;

  Job& job_;

 private:
  HRESULT Embed(ResourceId id, FontRec& record);
  HRESULT FetchFontProgram(ResourceId id, String& program);
  HRESULT FetchFontName(ResourceId id, U16String& name);

  FontCache& cache_;
};

}  // namespace foliant
