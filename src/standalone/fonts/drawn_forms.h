#pragma once

// Which glyphs the pages of a document draw for Arabic letters in their joining forms.

#include <map>

#include "standalone/fonts/joining_forms.h"
#include "standalone/pdf/engine.h"

namespace foliant::standalone {

class DocumentForms {
 public:
  /// Reads the text of every page. A page that cannot be read adds what it could.
  explicit DocumentForms(pdf_document* document);

  /// Null for a program that draws no Arabic letter.
  const DrawnForms* Of(const fz_font* font) const;

  /// What the device reports; a program is kept for as long as its forms are.
  void Add(const fz_text& text);

 private:
  struct ProgramForms {
    FontRef program;
    DrawnForms forms;
  };

  std::map<const fz_font*, ProgramForms> programs_;
};

}  // namespace foliant::standalone
