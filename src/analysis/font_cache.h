#pragma once

#include "job/job.h"

namespace foliant {

/// The order of a family's faces.
enum class StyleRank : int32_t { Regular, Bold, Italic, BoldItalic };

struct FontStyle {
  bool bold = false;
  bool italic = false;

  StyleRank Rank() const { return StyleRank{(bold ? 1 : 0) + (italic ? 2 : 0)}; }
};

/// What is known about one font of the source document.
struct FontRec {
  /// The host has a program for it.
  bool embeddable = false;
  /// The package holds that program, and runs name the font `embeddedName`.
  bool embedded = false;
  U16String embeddedName;
  FontStyle faceStyle;
  String fontRelId;
  GUID fontKey;

  /// What stands in for a font that is not embedded; empty when the host knows nothing.
  U16String family;
  FontStyle familyStyle;

  FontMetrics metrics;
};

/// The order of the embedded fonts: by name, then by rank. Negative when `a` comes first.
int CompareFontRecs(const FontRec& a, const FontRec& b);

/// The style that a name such as "XyzBoldItalic" or "XyzItalicBold" ends with, in any case; a word
/// that is the whole name does not count.
FontStyle StyleOfFontName(std::u16string_view name);

/// The font that a run names.
struct RunFont {
  std::u16string_view name;  ///< Valid until the font is embedded.
  FontStyle style;
  /// Nothing like the font is known, so the run must be made to fit in another.
  bool fallback = false;
};

/// The fonts of one package by the host's ids. A record stays at its address.
class FontCache {
 public:
  using IdMap = Map<ResourceId, FontRec>;

  explicit FontCache(Job& job) : job_(job) {}

  /// Asks the host at the first use of an id.
  HRESULT GetFontRec(ResourceId id, FontRec*& record);
  /// Null for an id that GetFontRec has not seen.
  FontRec* Find(ResourceId id);
  const IdMap& Records() const { return records_; }

  RunFont ResolveRunFont(ResourceId id);

 private:
  HRESULT Describe(ResourceId id, FontRec& record);
  HRESULT ProbeFontProgram(ResourceId id, bool& embeddable);
  FontStyle StyleFromHostName(ResourceId id);

  Job& job_;
  IdMap records_;
};

}  // namespace foliant
