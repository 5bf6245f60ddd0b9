#pragma once

#include "package/package.h"
#include "utility/function_ref.h"
#include "utility/memory/containers.h"

namespace foliant {

/// A place in the HyperlinkRegistry.
using LinkIndex = int32_t;
inline constexpr LinkIndex kNoLink = -1;

struct HyperlinkEntry {
  U16String uri;
  String relIdSuffix;  ///< Follows "rId" in the id of the link's relationship.
};

/// The link targets of the part being written, each once.
class HyperlinkRegistry {
 public:
  /// `makeSuffix` is asked only for a URI that is new.
  LinkIndex Register(std::u16string_view uri, FunctionRef<String()> makeSuffix);

  size_t Count() const { return entries_.size(); }
  const HyperlinkEntry& operator[](LinkIndex link) const { return entries_[link]; }

  /// Makes every entry an external relationship of `source`, and starts afresh.
  void MoveToRelationships(Package& package, Part* source);

 private:
  Vector<HyperlinkEntry> entries_;
  Map<U16String, LinkIndex> byUri_;
};

}  // namespace foliant
