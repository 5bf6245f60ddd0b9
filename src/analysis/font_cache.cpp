#include "analysis/font_cache.h"

#include <algorithm>

#include "host/host_call.h"
#include "job/scratch_stream.h"

namespace foliant {
namespace {

constexpr std::u16string_view kFallbackFont = u"Arial";
constexpr int32_t kBoldWeight = 600;

/// Cuts `word`, which is in lower case, off the end of a longer `name`.
bool CutSuffix(std::u16string_view& name, std::u16string_view word) {
  const auto lower = [](char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? unit - u'A' + u'a' : unit;
  };
  const bool found =
      name.size() > word.size() &&
      std::ranges::equal(name.substr(name.size() - word.size()), word, {}, lower, lower);
  if (found) name.remove_suffix(word.size());
  return found;
}

}  // namespace

int CompareFontRecs(const FontRec& a, const FontRec& b) {
  const int byName = a.embeddedName.compare(b.embeddedName);
  return byName != 0 ? byName
                     : static_cast<int>(a.faceStyle.Rank()) - static_cast<int>(b.faceStyle.Rank());
}

HRESULT FontCache::GetFontRec(ResourceId id, FontRec*& record) {
  const auto [entry, isNew] = records_.try_emplace(id);
  record = &entry->second;
  return isNew ? Describe(id, *record) : S_OK;
}

FontRec* FontCache::Find(ResourceId id) {
  const auto entry = records_.find(id);
  return entry == records_.end() ? nullptr : &entry->second;
}

RunFont FontCache::ResolveRunFont(ResourceId id) {
  const FontRec* record = Find(id);
  if (!record) return {kFallbackFont, {}, true};
  // `embeddable` is not enough here: until `embedded` is set, the run gets the family.
  if (record->embedded) return {record->embeddedName, record->faceStyle};
  if (!record->family.empty()) return {record->family, record->familyStyle};
  // The style still comes from the font's own name, so bold or italic text stays so in the
  // fallback font.
  return {kFallbackFont, StyleFromHostName(id), true};
}

HRESULT FontCache::Describe(ResourceId id, FontRec& record) {
  IContentServices& services = *job_.contentServices;
  IDocument* document = job_.sourceDocument.Get();
  Bstr name;
  HostBool italic = kHostFalse;

  RETURN_IF_FAILED(ProbeFontProgram(id, record.embeddable));
  if (record.embeddable) {
    HostBool bold = kHostFalse;
    RETURN_IF_FAILED(services.GetFontFace(document, id, name.Put(), &italic, &bold));
    record.embeddedName = name.View();
    record.faceStyle = {bold != 0, italic != 0};
  }

  int32_t weight = 0;
  const HRESULT familyResult = services.GetFontFamily(document, id, name.Put(), &italic, &weight);
  RETURN_IF_FAILED(familyResult);
  if (familyResult == S_OK) {
    record.family = name.View();
    record.familyStyle = {weight >= kBoldWeight, italic != 0};
  }
  return services.GetFontMetrics(document, id, &record.metrics);
}

// Has the host write the whole program to a scratch stream just to see whether it can; the stream
// goes at return. S_FALSE means no program but is no failure, so Describe goes on to the family.
HRESULT FontCache::ProbeFontProgram(ResourceId id, bool& embeddable) {
  embeddable = false;
  if (job_.outputKind == OutputKind::Docx && job_.options.fontsEmbedMode == FontsEmbedMode::NoEmbed)
    return S_OK;
  // A workbook embeds nothing, and would have the host build every program in vain.
  if (job_.outputKind == OutputKind::Xlsx) return S_OK;

  ScratchStream program;
  RETURN_IF_FAILED(program.Open(job_));
  const HRESULT result =
      job_.contentServices->WriteFontProgram(job_.sourceDocument.Get(), id, program.ForHost());
  embeddable = Succeeded(result) && result != S_FALSE;
  return result;
}

FontStyle FontCache::StyleFromHostName(ResourceId id) {
  ComPtr<IDocFont> font;
  Bstr hostName;
  if (!Answered(job_.sourceDocument->GetFont(id, font.Put())) || !font ||
      !Answered(font->GetName(hostName.Put()))) {
    return {};
  }
  return StyleOfFontName(hostName.View());
}

FontStyle StyleOfFontName(std::u16string_view name) {
  // Italic is tried on both sides of bold. "XyzItalicBold" loses "Bold", then "Italic";
  // "BoldItalic" loses "Italic", and the "Bold" left is the whole name, so the result is italic
  // only.
  const bool italicLast = CutSuffix(name, u"italic");
  const bool bold = CutSuffix(name, u"bold");
  return {bold, CutSuffix(name, u"italic") || italicLast};
}

}  // namespace foliant
