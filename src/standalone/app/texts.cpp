/*
 * Keeps texts by key in one map, which starts with a few built-in entries and grows with each
 * localization table. Add parses a table and files its entries, and Resolve passes marked
 * references on to Find. What Find returns is a view into the map, so it must not be kept across
 * an Add that may replace that text.
 */
#include "standalone/app/texts.h"

#include "standalone/app/xml.h"

namespace foliant::standalone {

Texts::Texts()
    : texts_{{u"PageNumberOf", u"Page %1 of %2"}, {u"btn.ok", u"OK"}, {u"btn.cancel", u"Cancel"}} {}

bool Texts::Add(std::string_view table) {
  const std::optional<XmlElement> root = ParseXml(table);
  const XmlElement* module = root ? root->Child(u"Module") : nullptr;
  const XmlElement* strings = root ? root->Child(u"Strings") : nullptr;
  if (!module || !strings) return false;

  for (const XmlElement& entry : strings->children) {
    std::u16string key(module->Attribute(u"namespace"));
    // Namespace "btn" and id "ok" make the key "btn.ok". An entry whose key is already there
    // replaces the text, a built-in one included.
    texts_[key.append(u".").append(entry.Attribute(u"id"))] = entry.text;
  }
  return true;
}

std::u16string_view Texts::Find(std::u16string_view key) const {
  const auto found = texts_.find(key);
  return found == texts_.end() ? std::u16string_view() : found->second;
}

std::u16string_view Texts::Resolve(std::u16string_view reference) const {
  constexpr std::u16string_view kMark = u"$$$.";
  // "$$$.btn.ok" looks up "btn.ok". A marked key that is unknown gives an empty text, not the
  // reference.
  return reference.starts_with(kMark) ? Find(reference.substr(kMark.size())) : reference;
}

}  // namespace foliant::standalone
