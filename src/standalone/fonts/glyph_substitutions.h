#pragma once

// The table that tells a reader which glyphs replace others as it shapes a line: the joining forms
// of Arabic letters, and the ligatures of any script.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "standalone/fonts/joining_forms.h"

namespace foliant::standalone {

/// A glyph replaced by another where it follows one of the glyphs `before` and precedes `after`,
/// in the order of the text; an empty side asks for nothing.
struct ContextualSubstitution {
  std::vector<uint16_t> before;
  uint16_t glyph = 0;
  std::vector<uint16_t> after;
  uint16_t replacement = 0;
};

struct GlyphSubstitutions {
  /// By form: the glyph that the character map gives a letter, and the one that it takes in
  /// that form.
  std::array<std::map<uint16_t, uint16_t>, 4> forms;
  /// The glyphs of a run of letters, after their forms, and the glyph that replaces them.
  std::map<std::vector<uint16_t>, uint16_t> ligatures;
  /// Asked in their order, after the forms and the ligatures; `before` and `after` sorted.
  std::vector<ContextualSubstitution> contextual;

  std::map<uint16_t, uint16_t>& Of(JoiningForm form) { return forms[static_cast<size_t>(form)]; }
  bool IsEmpty() const;
};

/// The table for every script, with a feature for each form and one of the required ligatures,
/// each present where it replaces a glyph. Empty when the table would outgrow the
/// offsets of 16 bits that it counts by.
std::string GlyphSubstitutionTable(const GlyphSubstitutions& substitutions);

}  // namespace foliant::standalone
