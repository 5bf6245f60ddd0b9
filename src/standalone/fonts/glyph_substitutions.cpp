#include "standalone/fonts/glyph_substitutions.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <span>
#include <string_view>

#include "standalone/fonts/program_bytes.h"

namespace foliant::standalone {
namespace {

constexpr uint16_t kSingleLookup = 1;
constexpr uint16_t kLigatureLookup = 4;
constexpr uint16_t kNoRequiredFeature = 0xFFFF;
constexpr size_t kHeaderSize = 10;
constexpr size_t kFeatureRecordSize = 6;
constexpr size_t kFeatureSize = 6;
constexpr size_t kLookupHeaderSize = 8;
constexpr size_t kLargestTable = 0xFFFF;
constexpr size_t kScriptRecordSize = 6;
/// In the order of their tags, as the list wants them.
constexpr std::array<std::string_view, 3> kScripts{"DFLT", "arab", "latn"};

struct Lookup {
  std::string_view feature;
  uint16_t type;
  std::string subtable;
};

std::string Coverage(const std::vector<uint16_t>& glyphs) {
  Bytes coverage;
  coverage.Put(uint16_t{1}).Put(static_cast<uint16_t>(glyphs.size()));
  for (const uint16_t glyph : glyphs) coverage.Put(glyph);
  return coverage.Take();
}

std::string SingleSubstitution(const std::map<uint16_t, uint16_t>& replacements) {
  const auto count = static_cast<uint16_t>(replacements.size());
  std::vector<uint16_t> covered;
  Bytes table;
  table.Put(uint16_t{2}).Put(static_cast<uint16_t>(6 + 2 * count)).Put(count);
  for (const auto& [glyph, replacement] : replacements) {
    covered.push_back(glyph);
    table.Put(replacement);
  }
  return table.Append(Coverage(covered)).Take();
}

/// Grouped by their first glyph, as the table has them, the longest first within a group.
std::string LigatureSubstitution(const std::map<std::vector<uint16_t>, uint16_t>& ligatures) {
  std::map<uint16_t, std::vector<std::pair<const std::vector<uint16_t>*, uint16_t>>> sets;
  for (const auto& [glyphs, ligature] : ligatures)
    sets[glyphs.front()].emplace_back(&glyphs, ligature);
  std::vector<uint16_t> covered;
  Bytes setData;
  std::vector<uint16_t> setOffsets;
  const size_t setsStart = 6 + 2 * sets.size();
  for (auto& [first, entries] : sets) {
    covered.push_back(first);
    std::ranges::stable_sort(entries, std::ranges::greater{},
                             [](const auto& entry) { return entry.first->size(); });
    setOffsets.push_back(static_cast<uint16_t>(setsStart + setData.Size()));
    Bytes set;
    set.Put(static_cast<uint16_t>(entries.size()));
    size_t at = 2 + 2 * entries.size();
    Bytes records;
    for (const auto& [glyphs, ligature] : entries) {
      set.Put(static_cast<uint16_t>(at));
      records.Put(ligature).Put(static_cast<uint16_t>(glyphs->size()));
      for (const uint16_t glyph : std::span(*glyphs).subspan(1)) records.Put(glyph);
      at = 2 + 2 * entries.size() + records.Size();
    }
    setData.Append(set.View()).Append(records.View());
  }
  Bytes table;
  table.Put(uint16_t{1})
      .Put(static_cast<uint16_t>(setsStart + setData.Size()))
      .Put(static_cast<uint16_t>(sets.size()));
  for (const uint16_t offset : setOffsets) table.Put(offset);
  return table.Append(setData.View()).Append(Coverage(covered)).Take();
}

}  // namespace

bool GlyphSubstitutions::IsEmpty() const {
  return ligatures.empty() &&
         std::ranges::all_of(forms, [](const auto& map) { return map.empty(); });
}

std::string GlyphSubstitutionTable(const GlyphSubstitutions& substitutions) {
  // By tag, as the list of features wants them; the lookups go in the same order.
  const auto form = [&](JoiningForm which) {
    return substitutions.forms[static_cast<size_t>(which)];
  };
  std::vector<Lookup> lookups;
  const std::pair<std::string_view, JoiningForm> features[] = {{"fina", JoiningForm::kFinal},
                                                               {"init", JoiningForm::kInitial},
                                                               {"isol", JoiningForm::kIsolated},
                                                               {"medi", JoiningForm::kMedial}};
  for (const auto& [tag, which] : features) {
    if (!form(which).empty())
      lookups.push_back({tag, kSingleLookup, SingleSubstitution(form(which))});
  }
  if (!substitutions.ligatures.empty())
    lookups.push_back({"rlig", kLigatureLookup, LigatureSubstitution(substitutions.ligatures)});
  const auto count = static_cast<uint16_t>(lookups.size());

  // Every script shares one list of features: a reader shaping Latin text, or text of a script
  // that the table does not name, takes the default's.
  Bytes scripts;
  scripts.Put(static_cast<uint16_t>(kScripts.size()));
  for (const std::string_view tag : kScripts)
    scripts.Append(tag).Put(static_cast<uint16_t>(2 + kScriptRecordSize * kScripts.size()));
  scripts.Put(uint16_t{4}).Put(uint16_t{0});  // The default language, right after.
  scripts.Put(uint16_t{0}).Put(kNoRequiredFeature).Put(count);
  for (uint16_t i = 0; i < count; ++i) scripts.Put(i);

  Bytes featureList;
  featureList.Put(count);
  for (uint16_t i = 0; i < count; ++i) {
    featureList.Append(lookups[i].feature)
        .Put(static_cast<uint16_t>(2 + kFeatureRecordSize * count + kFeatureSize * i));
  }
  for (uint16_t i = 0; i < count; ++i) featureList.Put(uint16_t{0}).Put(uint16_t{1}).Put(i);

  Bytes lookupList;
  lookupList.Put(count);
  size_t at = 2 + 2 * size_t{count};
  for (const Lookup& lookup : lookups) {
    lookupList.Put(static_cast<uint16_t>(at));
    at += kLookupHeaderSize + lookup.subtable.size();
  }
  for (const Lookup& lookup : lookups) {
    lookupList.Put(lookup.type)
        .Put(uint16_t{0})
        .Put(uint16_t{1})
        .Put(static_cast<uint16_t>(kLookupHeaderSize))
        .Append(lookup.subtable);
  }

  Bytes table;
  table.Put(uint16_t{1})
      .Put(uint16_t{0})
      .Put(static_cast<uint16_t>(kHeaderSize))
      .Put(static_cast<uint16_t>(kHeaderSize + scripts.Size()))
      .Put(static_cast<uint16_t>(kHeaderSize + scripts.Size() + featureList.Size()));
  table.Append(scripts.View()).Append(featureList.View()).Append(lookupList.View());
  // Every offset counts from within the table, in 16 bits.
  return table.Size() <= kLargestTable ? table.Take() : std::string{};
}

}  // namespace foliant::standalone
