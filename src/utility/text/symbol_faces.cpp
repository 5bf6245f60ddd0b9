#include "utility/text/symbol_faces.h"

#include <algorithm>
#include <span>

namespace foliant {
namespace {

struct DrawnMark {
  uint8_t code = 0;
  char32_t character = 0;
};

/// By code.
constexpr DrawnMark kSymbol[] = {
    {0x2D, U'−'}, {0xA7, U'♣'}, {0xA8, U'♦'}, {0xA9, U'♥'}, {0xAA, U'♠'}, {0xAB, U'↔'},
    {0xAC, U'←'}, {0xAD, U'↑'}, {0xAE, U'→'}, {0xAF, U'↓'}, {0xB7, U'•'}, {0xD7, U'⋅'},
    {0xDB, U'⇔'}, {0xDC, U'⇐'}, {0xDD, U'⇑'}, {0xDE, U'⇒'}, {0xDF, U'⇓'}, {0xE0, U'◊'},
};

/// The marks of check boxes and radio buttons, the shapes of bullets, and the arrows.
constexpr DrawnMark kDingbats[] = {
    {0x33, U'✓'}, {0x34, U'✔'}, {0x35, U'✕'}, {0x36, U'✖'}, {0x37, U'✗'}, {0x38, U'✘'},
    {0x48, U'★'}, {0x6C, U'●'}, {0x6D, U'❍'}, {0x6E, U'■'}, {0x6F, U'❏'}, {0x70, U'❐'},
    {0x71, U'❑'}, {0x72, U'❒'}, {0x73, U'▲'}, {0x74, U'▼'}, {0x75, U'◆'}, {0x76, U'❖'},
    {0xA8, U'♣'}, {0xA9, U'♦'}, {0xAA, U'♥'}, {0xAB, U'♠'}, {0xD4, U'➔'}, {0xD5, U'→'},
    {0xD6, U'↔'}, {0xD7, U'↕'}, {0xD8, U'➘'}, {0xD9, U'➙'}, {0xDA, U'➚'}, {0xDB, U'➛'},
    {0xDC, U'➜'}, {0xDD, U'➝'}, {0xDE, U'➞'}, {0xDF, U'➟'}, {0xE0, U'➠'}, {0xE1, U'➡'},
    {0xE2, U'➢'}, {0xE3, U'➣'}, {0xE4, U'➤'}, {0xE5, U'➥'}, {0xE6, U'➦'}, {0xE7, U'➧'},
    {0xE8, U'➨'},
};

/// The bullets that word processors offer, the boxes and checks of forms, and the arrows.
constexpr DrawnMark kWingdings[] = {
    {0x6C, U'●'}, {0x6D, U'❍'}, {0x6E, U'■'}, {0x6F, U'□'}, {0x71, U'❑'},
    {0x72, U'❒'}, {0x74, U'⧫'}, {0x75, U'◆'}, {0x76, U'❖'}, {0x77, U'⬥'},
    {0x78, U'⌧'}, {0xA7, U'▪'}, {0xA8, U'◻'}, {0xD8, U'➢'}, {0xE8, U'➔'},
    {0xFB, U'✘'}, {0xFC, U'✔'}, {0xFD, U'☒'}, {0xFE, U'☑'},
};

/// Whether `name` is `face` itself, or that with a suffix of style or make, as "SymbolMT" and
/// "Wingdings-Regular" are; "Wingdings2" and "Wingdings 3" are other faces.
bool IsFace(std::string_view name, std::string_view face) {
  if (!name.starts_with(face)) return false;
  name.remove_prefix(face.size());
  if (name.starts_with(' ')) name.remove_prefix(1);
  return name.empty() || (name.front() < '0' || name.front() > '9');
}

std::span<const DrawnMark> MarksOf(std::string_view name) {
  if (IsFace(name, "Wingdings")) return kWingdings;
  if (IsFace(name, "ZapfDingbats") || IsFace(name, "Dingbats")) return kDingbats;
  if (IsFace(name, "Symbol")) return kSymbol;
  return {};
}

}  // namespace

char32_t SymbolFaceCharacter(std::string_view name, uint32_t code) {
  const std::span<const DrawnMark> marks = MarksOf(name);
  const auto found = std::ranges::lower_bound(marks, code, {}, &DrawnMark::code);
  return found != marks.end() && found->code == code ? found->character : 0;
}

}  // namespace foliant
