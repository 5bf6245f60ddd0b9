/*
 * Asks fontconfig for the installed face that best fits a family and style, if need be one that
 * draws a given character. A pattern from Request goes to Choose, which runs one match over the
 * configuration's faces. CharacterChoices::For puts a cache before Choose, keyed by the coverage
 * flags that FacesWith collects.
 */
#include "standalone/fonts/face_choice.h"

#include <new>

namespace foliant::standalone {
namespace {

/// Which faces of the configuration have `code`, a flag for each in the configuration's order.
std::vector<bool> FacesWith(FcConfig* configuration, char32_t code) {
  std::vector<bool> faces;
  for (const FcSetName set : {FcSetSystem, FcSetApplication}) {
    const FcFontSet* fonts = FcConfigGetFonts(configuration, set);
    // A set that the configuration lacks comes back null and adds no flags.
    for (int at = 0; fonts && at < fonts->nfont; ++at) {
      FcCharSet* characters = nullptr;
      faces.push_back(FcPatternGetCharSet(fonts->fonts[at], FC_CHARSET, 0, &characters) ==
                          FcResultMatch &&
                      FcCharSetHasChar(characters, code));
    }
  }
  return faces;
}

}  // namespace

Pattern Request(std::string_view family, bool bold, bool italic) {
  Pattern pattern(FcPatternCreate(), FcPatternDestroy);
  if (!pattern) throw std::bad_alloc();
  // The view need not end in a null character, which fontconfig's string needs.
  const std::string name(family);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  return pattern;
}

FaceFile Choose(FcConfig* configuration, const FcPattern& request, char32_t needed) {
  if (!configuration) return {};
  // The steps below add to the pattern, while the caller's request must stay fit for further
  // matches.
  Pattern pattern(FcPatternDuplicate(&request), FcPatternDestroy);
  if (!pattern) throw std::bad_alloc();
  if (needed != 0) {
    const std::unique_ptr<FcCharSet, decltype(&FcCharSetDestroy)> set(FcCharSetCreate(),
                                                                      FcCharSetDestroy);
    if (!set || !FcCharSetAddChar(set.get(), needed)) throw std::bad_alloc();
    // The pattern keeps its own reference, so the set may go at the end of this block.
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, set.get());
  }
  // The configuration's rules come before the defaults, which fill in only what is still unset;
  // the match expects both.
  FcConfigSubstitute(configuration, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(configuration, pattern.get(), &result), FcPatternDestroy);
  FcChar8* file = nullptr;
  int index = 0;
  if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return {};
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
  // `file` points into `match`, so the name is copied here before the match is destroyed.
  return {reinterpret_cast<const char*>(file), index};
}

FaceFile CharacterChoices::For(FcConfig* configuration, const FcPattern& request, char32_t needed) {
  if (!configuration) return {};
  // With three faces, two characters that only the first and third have both give {true, false,
  // true}, so the second takes the stored face. The request is no part of the key: one object
  // serves one request and configuration.
  const auto [known, isNew] = choices_.try_emplace(FacesWith(configuration, needed));
  if (isNew) known->second = Choose(configuration, request, needed);
  return known->second;
}

}  // namespace foliant::standalone
