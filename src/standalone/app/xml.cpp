/*
 * Turns XML into a tree of elements that own copies of their names, attributes and texts,
 * converted to UTF-16. ParseXml lets libxml2 build its document, ReadElement copies that from the
 * root down by calling itself, and the document is freed on return. The lookups hand out views and
 * pointers into the tree, which are valid only while the element lives unchanged.
 */
#include "standalone/app/xml.h"

#include <libxml/parser.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/unicode.h"

namespace foliant::standalone {
namespace {

std::u16string Widen(const xmlChar* text) {
  return text ? platform::ToUtf16(reinterpret_cast<const char*>(text)) : u"";
}

// Joins the text nodes among these siblings and does not go down into elements: for
// <a>x<b>y</b>z</a>, the text of a is "xz". It serves attributes too, since libxml2 keeps an
// attribute's value as child nodes.
std::u16string TextAmong(const xmlNode* first) {
  std::u16string text;
  for (const xmlNode* node = first; node; node = node->next) {
    if (node->type == XML_TEXT_NODE) text += Widen(node->content);
  }
  return text;
}

// The parser limits how deep elements nest.
XmlElement ReadElement(const xmlNode& node) {
  XmlElement element{.name = Widen(node.name), .text = TextAmong(node.children)};
  for (const xmlAttr* attribute = node.properties; attribute; attribute = attribute->next) {
    element.attributes.emplace(Widen(attribute->name), TextAmong(attribute->children));
  }
  for (const xmlNode* child = node.children; child; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) element.children.push_back(ReadElement(*child));
  }
  return element;
}

}  // namespace

std::u16string_view XmlElement::Attribute(std::u16string_view key) const {
  const auto found = attributes.find(key);
  return found == attributes.end() ? std::u16string_view() : found->second;
}

const XmlElement* XmlElement::Child(std::u16string_view childName, std::u16string_view id) const {
  // An empty `id` means that any will do, so this cannot search for an element whose id is empty.
  const auto found = std::ranges::find_if(children, [&](const XmlElement& child) {
    return child.name == childName && (id.empty() || child.Attribute(u"id") == id);
  });
  return found == children.end() ? nullptr : &*found;
}

std::optional<XmlElement> ParseXml(std::string_view text) {
  // libxml2 takes the size as an int, so a larger text has to be turned away before the cast
  // below.
  if (text.size() > INT_MAX) return std::nullopt;
  // XML_PARSE_NOCDATA makes CDATA sections arrive as text nodes. Without it TextAmong would skip
  // them and their content would be lost.
  constexpr int kOptions =
      XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kOptions),
      &xmlFreeDoc);
  // Text that cannot be parsed leaves a null document, for which libxml2 returns a null root, so
  // one check covers both.
  const xmlNode* root = xmlDocGetRootElement(document.get());
  return root ? std::optional(ReadElement(*root)) : std::nullopt;
}

}  // namespace foliant::standalone
