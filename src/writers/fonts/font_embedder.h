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

  /// The embedded fonts by name, each name and rank once.
  Vector<FontGroup> GroupEmbeddedFonts() const;

  Job& job_;

 private:
  /// A program that the package holds, and how the fonts that it draws refer to it.
  struct StoredProgram {
    U16String name;
    StyleRank rank;
    /// As the host gave it.
    String program;
    String relId;
    GUID key;
  };

  HRESULT Embed(ResourceId id, FontRec& record);
  /// The name under which `program` travels: the one that it has already, else `name`, else, where
  /// another program takes that name and rank, `name` with a number, as a reader finds one
  /// program only by a name and rank.
  /// `stored` is the program that the package holds already, or null.
  U16String NameOfProgram(const U16String& name, StyleRank rank, std::string_view program,
                          const StoredProgram*& stored) const;
  HRESULT FetchFontProgram(ResourceId id, String& program);
  HRESULT FetchFontName(ResourceId id, U16String& name);

  FontCache& cache_;
  Vector<StoredProgram> stored_;
};

}  // namespace foliant
