#include "job/hyperlinks.h"

#include "job/ooxml.h"
#include "job/xml_text.h"
#include "utility/text/utf.h"

namespace foliant {

LinkIndex HyperlinkRegistry::Register(std::u16string_view uri, FunctionRef<String()> makeSuffix) {
  if (const auto known = byUri_.find(uri); known != byUri_.end()) return known->second;
  const auto link = static_cast<LinkIndex>(entries_.size());
  entries_.push_back({U16String(uri), makeSuffix()});
  byUri_.emplace(uri, link);
  return link;
}

void HyperlinkRegistry::MoveToRelationships(Package& package, Part* source) {
  for (HyperlinkEntry& entry : entries_) {
    StripInvalidXmlChars(entry.uri);
    PackageAddExternalRelation(package, source, Concat("rId", entry.relIdSuffix), ToUtf8(entry.uri),
                               relation::kHyperlink);
  }
  entries_.clear();
  byUri_.clear();
}

}  // namespace foliant
