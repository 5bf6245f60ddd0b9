#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;

namespace foliant::test {

/// Parsed XML that answers XPath queries. These prefixes are known: w, w14, wp, wps, wpg, a, pic,
/// p, x (SpreadsheetML), r, mc, v, o, cp, dc, dcterms, ep (extended properties), vt, ct (content
/// types) and rel (relationship parts).
class XmlDocument {
 public:
  /// Throws when the text is not well-formed or uses a prefix that it does not declare.
  explicit XmlDocument(std::string_view text);

  /// For markup without a root: wraps it in a `fragment` element that declares the known prefixes.
  static XmlDocument FromFragment(std::string_view markup);

  /// The text of each node that is selected, or the one value of an expression such as `sum(..)`.
  /// Throws when the query is malformed.
  std::vector<std::string> Values(std::string_view xpath) const;
  /// Those texts joined: `Text("//w:t")` is all that a document says.
  std::string Text(std::string_view xpath) const;
  size_t Count(std::string_view xpath) const { return Values(xpath).size(); }

 private:
  std::shared_ptr<_xmlDoc> document_;
};

}  // namespace foliant::test
