#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foliant::standalone {

/// An element of one of the plug-in's XML resources.
struct XmlElement {
  std::u16string name;
  std::map<std::u16string, std::u16string, std::less<>> attributes;
  std::u16string text;
  std::vector<XmlElement> children;

  /// Empty when the element has none.
  std::u16string_view Attribute(std::u16string_view key) const;
  /// The first child of that name; with an `id`, the first that also has this attribute "id".
  const XmlElement* Child(std::u16string_view childName, std::u16string_view id = {}) const;
};

/// The root element, or nothing for text that is not well-formed. No outside entity is loaded.
std::optional<XmlElement> ParseXml(std::string_view text);

}  // namespace foliant::standalone
