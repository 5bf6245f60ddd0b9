#include "standalone/fonts/font_catalog.h"

#include "standalone/fonts/font_names.h"
#include "standalone/fonts/output_metrics.h"
#include "utility/numeric.h"

namespace foliant::standalone {
namespace {

constexpr size_t kSubsetTagLength = 6;
constexpr int32_t kUnitsPerEm = 1000;

std::string BaseName(const pdf_font_desc& font, pdf_obj* dictionary) {
  std::string_view name = Call(pdf_to_name, Lookup(dictionary, "BaseFont"));
  if (name.empty()) name = fz_font_name(Engine(), font.font);
  if (name.find('+') == kSubsetTagLength) name.remove_prefix(kSubsetTagLength + 1);
  return std::string(name.empty() ? "Unnamed" : name);
}

FontInfo Describe(pdf_font_desc* font, pdf_obj* dictionary) {
  FontInfo info{FontDescRef::Keep(font), ObjectRef::Keep(dictionary), BaseName(*font, dictionary)};
  const auto says = [&](std::string_view word) { return info.name.find(word) != info.name.npos; };
  info.family = FamilyOfFont(dictionary, info.name);
  info.bold = fz_font_is_bold(Engine(), font->font) || says("Bold");
  info.italic = fz_font_is_italic(Engine(), font->font) || says("Italic") || says("Oblique");
  info.metrics.ascent = Round(Call(fz_font_ascender, font->font) * kUnitsPerEm);
  info.metrics.descent = Round(Call(fz_font_descender, font->font) * kUnitsPerEm);
  return info;
}

}  // namespace

ResourceId FontCatalog::Add(pdf_font_desc* font, pdf_obj* dictionary) {
  if (const auto known = ids_.find(font); known != ids_.end()) return known->second;
  fonts_.push_back(Describe(font, dictionary));
  return ids_[font] = static_cast<ResourceId>(fonts_.size() - 1);
}

const FontInfo* FontCatalog::Find(ResourceId id) const {
  return id < fonts_.size() ? &fonts_[id] : nullptr;
}

float FontCatalog::OutputAdvance(ResourceId id, std::u32string_view text) {
  const FontInfo* font = Find(id);
  if (!font || font->embedded) return 0;
  return FamilyAdvance(font->family, font->bold, font->italic, text);
}

HRESULT FontCatalog::WriteProgram(ResourceId /*id*/, IStream& /*program*/) { return S_FALSE; }

}  // namespace foliant::standalone
