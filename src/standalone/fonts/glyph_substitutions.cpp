/*
 * Turns joining forms, ligatures and contextual variants of glyphs into the bytes of an OpenType
 * glyph substitution table. GlyphSubstitutionTable gathers lookups whose subtables are already
 * serialised, and TableOf lays the script, feature and lookup lists around them. Features and
 * chained rules refer to a lookup by its place in the vector, so the order of pushing is part of
 * the output. Offsets are 16 bits wide and count from the start of the structure that holds them,
 * which is why header sizes are worked out before the data that follows is placed.
 */
#include "standalone/fonts/glyph_substitutions.h"

#include <algorithm>
#include <array>
#include <map>
#include <ranges>
#include <span>
#include <string_view>

#include "standalone/fonts/program_bytes.h"

namespace foliant::standalone {
namespace {

constexpr uint16_t kSingleLookup = 1;
constexpr uint16_t kLigatureLookup = 4;
constexpr uint16_t kChainedContextLookup = 6;
constexpr uint16_t kNoRequiredFeature = 0xFFFF;
constexpr size_t kHeaderSize = 10;
constexpr size_t kFeatureRecordSize = 6;
constexpr size_t kFeatureSize = 6;
constexpr size_t kLookupHeaderSize = 6;
// A larger table is given up in TableOf. That also covers the narrowing casts on the way: an
// offset that wrapped would have pointed past this size, so the table that holds it is too large.
constexpr size_t kLargestTable = 0xFFFF;
constexpr size_t kScriptRecordSize = 6;
/// In the order of their tags, as the list wants them.
constexpr std::array<std::string_view, 3> kScripts{"DFLT", "arab", "latn"};

/// A lookup that a feature names, or, without a feature, one that another lookup calls.
struct Lookup {
  std::string_view feature;
  uint16_t type;
  std::vector<std::string> subtables;
};

// The glyphs must come in ascending order without repeats, as nothing sorts them here. A glyph's
// place in the list is the index by which a subtable finds its replacement or its set.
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
  // The coverage follows the replacements: with three of them it starts at 6 + 2 * 3 = 12. Both
  // lists follow the order of the map, which keeps each replacement at its glyph's coverage index.
  table.Put(uint16_t{2}).Put(static_cast<uint16_t>(6 + 2 * count)).Put(count);
  for (const auto& [glyph, replacement] : replacements) {
    covered.push_back(glyph);
    table.Put(replacement);
  }
  return table.Append(Coverage(covered)).Take();
}

/// Grouped by their first glyph, as the table has them, the longest first within a group.
std::string LigatureSubstitution(const std::map<std::vector<uint16_t>, uint16_t>& ligatures) {
  // The pointers lead to the keys of `ligatures`, which outlives them. A key must not be empty, as
  // its first glyph picks the set.
  std::map<uint16_t, std::vector<std::pair<const std::vector<uint16_t>*, uint16_t>>> sets;
  for (const auto& [glyphs, ligature] : ligatures)
    sets[glyphs.front()].emplace_back(&glyphs, ligature);
  std::vector<uint16_t> covered;
  Bytes setData;
  std::vector<uint16_t> setOffsets;
  const size_t setsStart = 6 + 2 * sets.size();
  for (auto& [first, entries] : sets) {
    covered.push_back(first);
    // A reader takes the first ligature of a set that matches, so a pair placed before a triple
    // that begins with it would hide the triple.
    std::ranges::stable_sort(entries, std::ranges::greater{},
                             [](const auto& entry) { return entry.first->size(); });
    setOffsets.push_back(static_cast<uint16_t>(setsStart + setData.Size()));
    Bytes set;
    set.Put(static_cast<uint16_t>(entries.size()));
    // Counts from the start of the set. With two entries the first record is at 6; if it joins
    // three glyphs it takes 8 bytes, and the second is at 14.
    size_t at = 2 + 2 * entries.size();
    Bytes records;
    for (const auto& [glyphs, ligature] : entries) {
      set.Put(static_cast<uint16_t>(at));
      records.Put(ligature).Put(static_cast<uint16_t>(glyphs->size()));
      // The coverage already tells the first glyph, so it is left out here, though the count
      // before includes it.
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

/// A rule that calls the lookup `replacing` for its one glyph where its neighbours match.
std::string ChainedContext(const ContextualSubstitution& rule, uint16_t replacing) {
  const std::vector<uint16_t> glyph{rule.glyph};
  const std::vector<const std::vector<uint16_t>*> none;
  Bytes table;
  table.Put(uint16_t{3});
  // The fixed fields take 16 bytes, and each side that is given adds one offset. With both sides
  // the coverages start at 20; one of three glyphs before takes 10 bytes, which puts that of the
  // glyph itself at 30.
  const size_t headerSize = 16 + 2 * (size_t{!rule.before.empty()} + size_t{!rule.after.empty()});
  Bytes tail;
  const auto offsets = [&](const std::vector<const std::vector<uint16_t>*>& sides) {
    table.Put(static_cast<uint16_t>(sides.size()));
    for (const std::vector<uint16_t>* side : sides) {
      table.Put(static_cast<uint16_t>(headerSize + tail.Size()));
      tail.Append(Coverage(*side));
    }
  };
  offsets(rule.before.empty() ? none : std::vector{&rule.before});
  offsets({&glyph});
  offsets(rule.after.empty() ? none : std::vector{&rule.after});
  // One action: at position 0 of the input, which is the glyph itself, apply the lookup
  // `replacing`.
  table.Put(uint16_t{1}).Put(uint16_t{0}).Put(replacing);
  return table.Append(tail.View()).Take();
}

std::string TableOf(const std::vector<Lookup>& lookups) {
  // Features by tag, as the list wants them, each naming its lookup.
  std::vector<std::pair<std::string_view, uint16_t>> features;
  for (size_t i = 0; i < lookups.size(); ++i) {
    if (!lookups[i].feature.empty())
      features.emplace_back(lookups[i].feature, static_cast<uint16_t>(i));
  }
  // Sorting moves the tags but not the lookups: "calt" comes before "fina" in the list and still
  // names its later lookup.
  std::ranges::sort(features);
  const auto count = static_cast<uint16_t>(features.size());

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
    featureList.Append(features[i].first)
        .Put(static_cast<uint16_t>(2 + kFeatureRecordSize * count + kFeatureSize * i));
  }
  for (uint16_t i = 0; i < count; ++i)
    featureList.Put(uint16_t{0}).Put(uint16_t{1}).Put(features[i].second);

  Bytes lookupList;
  lookupList.Put(static_cast<uint16_t>(lookups.size()));
  size_t at = 2 + 2 * lookups.size();
  Bytes lookupData;
  for (const Lookup& lookup : lookups) {
    lookupList.Put(static_cast<uint16_t>(at + lookupData.Size()));
    lookupData.Put(lookup.type)
        .Put(uint16_t{0})
        .Put(static_cast<uint16_t>(lookup.subtables.size()));
    // Counts from the start of this lookup, not of the list: a single subtable begins at 8.
    size_t subtableAt = kLookupHeaderSize + 2 * lookup.subtables.size();
    for (const std::string& subtable : lookup.subtables) {
      lookupData.Put(static_cast<uint16_t>(subtableAt));
      subtableAt += subtable.size();
    }
    for (const std::string& subtable : lookup.subtables) lookupData.Append(subtable);
  }
  lookupList.Append(lookupData.View());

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

}  // namespace

bool GlyphSubstitutions::IsEmpty() const {
  return ligatures.empty() &&
         std::ranges::all_of(forms, [](const auto& map) { return map.empty(); });
}

// Without any substitution this still gives a table, with empty lists. The result is an empty
// string when the forms and ligatures alone outgrow the offsets.
std::string GlyphSubstitutionTable(const GlyphSubstitutions& substitutions) {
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
      lookups.push_back({tag, kSingleLookup, {SingleSubstitution(form(which))}});
  }
  if (!substitutions.ligatures.empty())
    lookups.push_back({"rlig", kLigatureLookup, {LigatureSubstitution(substitutions.ligatures)}});
  const std::string withoutVariants = TableOf(lookups);
  if (substitutions.contextual.empty()) return withoutVariants;

  // After the forms and ligatures, each variant from its form's glyph by a lookup of its own
  // that the rules call.
  Lookup variants{"calt", kChainedContextLookup, {}};
  std::map<std::pair<uint16_t, uint16_t>, uint16_t> replacing;
  // The chained lookup itself takes the next place, so its replacements start one further on:
  // after four forms and the ligatures it is lookup 5, and they start at 6.
  const size_t first = lookups.size() + 1;
  for (const ContextualSubstitution& rule : substitutions.contextual) {
    // Rules with the same glyph and replacement share a lookup: three rules of which the last
    // repeats the first pair call 6, 7 and 6.
    const auto [entry, isNew] = replacing.try_emplace(
        {rule.glyph, rule.replacement}, static_cast<uint16_t>(first + replacing.size()));
    // One subtable for each rule, in the order given, which matters where two rules match the same
    // place: a reader stops at the first.
    variants.subtables.push_back(ChainedContext(rule, entry->second));
  }
  lookups.push_back(std::move(variants));
  // The map runs in the order of the pairs, but the numbers were given by first use. The lookups
  // must be pushed by number, or the rules would call the wrong ones.
  std::vector<std::pair<uint16_t, uint16_t>> byLookup(replacing.size());
  for (const auto& [pair, index] : replacing) byLookup[index - first] = pair;
  for (const auto& [glyph, replacement] : byLookup)
    lookups.push_back({{}, kSingleLookup, {SingleSubstitution({{glyph, replacement}})}});
  // Where the variants outgrow the table, the forms still join.
  const std::string table = TableOf(lookups);
  return table.empty() ? withoutVariants : table;
}

}  // namespace foliant::standalone
