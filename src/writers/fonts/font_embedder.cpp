/*
 * Brings the fonts that characters use into the package, each program once for a name and rank.
 * EmbedFontOf goes from a character to its font's cache record, Embed fetches and checks the
 * program, and the derived class stores it through WriteFontPart, which calls StorePart. The
 * outcome is kept in the record, from which GroupEmbeddedFonts later makes the lists for the
 * format's font table.
 */
#include "writers/fonts/font_embedder.h"

#include <algorithm>

#include "host/host_call.h"
#include "job/ooxml.h"
#include "job/scratch_stream.h"
#include "job/xml_text.h"
#include "utility/text/utf.h"
#include "writers/fonts/font_tables.h"
#include "writers/fonts/obfuscation.h"

namespace foliant {
namespace {

bool IsSoundProgram(std::string_view program) {
  Vector<FontTable> tables;
  return program.size() >= kObfuscatedSize && Succeeded(ReadTableDirectory(program, tables));
}

}  // namespace

HRESULT FontEmbedder::EmbedFontOf(IPageText& text, uint32_t charIndex,
                                  std::optional<ResourceId>& previous) {
  GlyphInfo glyph;
  TextState state;
  RETURN_IF_FAILED(text.GetGlyph(charIndex, &glyph));
  RETURN_IF_FAILED(text.GetTextState(glyph.textStateIndex, &state));
  // Notes the new font and compares the old one in one step. An empty `previous` equals no id, so
  // the first character always goes on.
  if (std::exchange(previous, state.fontId) == state.fontId) return S_OK;

  FontRec* record = cache_.Find(state.fontId);
  if (!record) return E_INVALIDARG;
  return record->embeddable && !record->embedded ? Embed(state.fontId, *record) : S_OK;
}

HRESULT FontEmbedder::Embed(ResourceId id, FontRec& record) {
  String program;
  RETURN_IF_FAILED(FetchFontProgram(id, program));
  // An empty program ends here too. Clearing `embeddable` keeps later characters from fetching it
  // again.
  if (!IsSoundProgram(program)) {
    record.embeddable = false;
    return S_OK;
  }
  U16String hostName;
  RETURN_IF_FAILED(FetchFontName(id, hostName));
  const StyleRank rank = record.faceStyle.Rank();
  const StoredProgram* stored = nullptr;
  U16String name = NameOfProgram(hostName, rank, program, stored);
  if (stored) {
    record.fontRelId = stored->relId;
    record.fontKey = stored->key;
  } else {
    // Copied first, because WriteFontPart may change the program in place, and NameOfProgram
    // compares with the bytes that the host gave.
    String given = program;
    RETURN_IF_FAILED(WriteFontPart(program, record));
    stored_.push_back({name, rank, std::move(given), record.fontRelId, record.fontKey});
  }
  record.embeddedName = std::move(name);
  // Set only once the part is stored, so that no list refers to a part that failed.
  record.embedded = true;
  return S_OK;
}

U16String FontEmbedder::NameOfProgram(const U16String& name, StyleRank rank,
                                      std::string_view program,
                                      const StoredProgram*& stored) const {
  U16String candidate = name;
  // If another program of this rank has the name "Sample", the next candidates are "Sample 2" and
  // "Sample 3". A program stored earlier as "Sample 2" is found again at that step. Other ranks do
  // not compete for the name.
  for (uint32_t number = 2;; ++number) {
    const auto taken = std::ranges::find_if(stored_, [&](const StoredProgram& other) {
      return other.rank == rank && other.name == candidate;
    });
    if (taken == stored_.end() || taken->program == program) {
      // Points into `stored_`, so it holds only until the next push_back; Embed adds an entry only
      // when this is null.
      stored = taken == stored_.end() ? nullptr : &*taken;
      return candidate;
    }
    candidate = name + u' ' + ToUtf16(Concat(number));
  }
}

/// The program stays empty when the host has none.
HRESULT FontEmbedder::FetchFontProgram(ResourceId id, String& program) {
  ScratchStream scratch;
  RETURN_IF_FAILED(scratch.Open(job_));
  const HRESULT result =
      job_.contentServices->WriteFontProgram(job_.sourceDocument.Get(), id, scratch.ForHost());
  Stream& data = scratch.Data();
  if (Failed(result) || result == S_FALSE || data.GetSize() == 0) return result;

  program.resize(static_cast<size_t>(data.GetSize()));
  RETURN_IF_FAILED(data.Rewind());
  return data.ReadExactly(std::as_writable_bytes(std::span(program)));
}

HRESULT FontEmbedder::FetchFontName(ResourceId id, U16String& name) {
  ComPtr<IDocFont> font;
  RETURN_IF_FAILED(job_.sourceDocument->GetFont(id, font.Put()));
  if (!font) return E_POINTER;
  name = AskText(*font.Get(), &IDocFont::GetName).View();
  if (name.empty()) name = AskText(*font.Get(), &IDocFont::GetAltName).View();
  return S_OK;
}

HRESULT FontEmbedder::StorePart(std::string_view name, std::string_view content, Part* owner,
                                std::string_view relationId) {
  // A name that is taken is an error, so an existing part is not overwritten.
  if (PackageFindPart(*job_.package, name)) return E_FAIL;
  PartWriter part(*job_.package, name);
  part.Emit(content);
  RETURN_IF_FAILED(part.Close());
  PackageAddRelation(*job_.package, owner, relationId, part.GetPart(), relation::kFont);
  return S_OK;
}

Vector<FontGroup> FontEmbedder::GroupEmbeddedFonts() const {
  Vector<const FontRec*> fonts;
  for (const auto& [id, record] : cache_.Records()) {
    if (record.embedded) fonts.push_back(&record);
  }
  // Brings equal name and rank together, which the loop below relies on. Being stable, it keeps
  // the cache's order among equals, and the first of them is listed.
  std::ranges::stable_sort(
      fonts, [](const FontRec* a, const FontRec* b) { return CompareFontRecs(*a, *b) < 0; });

  Vector<FontGroup> groups;
  const FontRec* last = nullptr;
  for (const FontRec* font : fonts) {
    // Fonts of one name and rank share their program.
    if (last && CompareFontRecs(*last, *font) == 0) continue;
    // Ranks 0, 0 and 1 of one name and rank 0 of another give two groups, with ranks 0 and 1 in
    // the first. The pointers lead into the cache's records, which must outlive the groups.
    if (!last || last->embeddedName != font->embeddedName) groups.emplace_back();
    groups.back().push_back(font);
    last = font;
  }
  return groups;
}

}  // namespace foliant
