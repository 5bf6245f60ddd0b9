/*
 * Parses XML with libxml2 and answers XPath queries as plain strings. The constructor either ends
 * with a well-formed tree or throws, so the queries can rely on `document_`. Values does the work
 * of a query, and Text joins what it gives. One table of prefixes serves both the queries and the
 * root element that FromFragment wraps around loose markup.
 */
#include "support/xml_document.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <stdexcept>

namespace foliant::test {
namespace {

struct Namespace {
  const char* prefix;
  const char* uri;
};

// A query finds elements by the URI behind its prefix, so a document may bind another prefix to
// the same URI and still match. A prefix that is missing here makes a query that uses it fail.
constexpr Namespace kNamespaces[] = {
    {"w", "http://schemas.openxmlformats.org/wordprocessingml/2006/main"},
    {"w14", "http://schemas.microsoft.com/office/word/2010/wordml"},
    {"wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"wps", "http://schemas.microsoft.com/office/word/2010/wordprocessingShape"},
    {"wpg", "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"},
    {"a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"pic", "http://schemas.openxmlformats.org/drawingml/2006/picture"},
    {"p", "http://schemas.openxmlformats.org/presentationml/2006/main"},
    {"x", "http://schemas.openxmlformats.org/spreadsheetml/2006/main"},
    {"r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
    {"mc", "http://schemas.openxmlformats.org/markup-compatibility/2006"},
    {"v", "urn:schemas-microsoft-com:vml"},
    {"o", "urn:schemas-microsoft-com:office:office"},
    {"cp", "http://schemas.openxmlformats.org/package/2006/metadata/core-properties"},
    {"dc", "http://purl.org/dc/elements/1.1/"},
    {"dcterms", "http://purl.org/dc/terms/"},
    {"ep", "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties"},
    {"vt", "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes"},
    {"ct", "http://schemas.openxmlformats.org/package/2006/content-types"},
    {"rel", "http://schemas.openxmlformats.org/package/2006/relationships"},
};

// Ties a libxml2 object to its release function, so that it is freed on a throw too. A null object
// is never passed to `release`.
template <typename T>
std::unique_ptr<T, void (*)(T*)> Own(T* object, void (*release)(T*)) {
  return {object, release};
}

std::string TakeText(xmlChar* text) {
  // The owner frees the buffer after the result has been copied from it. Null text becomes an
  // empty string.
  const std::unique_ptr<xmlChar, xmlFreeFunc> owner(text, xmlFree);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

XmlDocument::XmlDocument(std::string_view text) {
  // The parser may not fetch anything over the network, prints no errors itself, and lifts its
  // built-in size limits. The last error can still be read from the context.
  constexpr int kOptions =
      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;
  const auto parser = Own(xmlNewParserCtxt(), xmlFreeParserCtxt);
  document_.reset(xmlCtxtReadMemory(parser.get(), text.data(), static_cast<int>(text.size()),
                                    nullptr, nullptr, kOptions),
                  xmlFreeDoc);
  // An undeclared prefix still yields a document, since it breaks only the namespace rules;
  // nsWellFormed catches it.
  if (document_ && parser->nsWellFormed) return;
  const xmlError* error = xmlCtxtGetLastError(parser.get());
  throw std::runtime_error(std::string("malformed XML: ") + (error ? error->message : "no text"));
}

XmlDocument XmlDocument::FromFragment(std::string_view markup) {
  std::string text = "<fragment";
  for (const auto& [prefix, uri] : kNamespaces) {
    text.append(" xmlns:").append(prefix).append("=\"").append(uri).append("\"");
  }
  // Markup that is broken, or that closes `fragment` early, makes the constructor throw as for any
  // other text.
  return XmlDocument(text.append(">").append(markup).append("</fragment>"));
}

std::vector<std::string> XmlDocument::Values(std::string_view xpath) const {
  const auto context = Own(xmlXPathNewContext(document_.get()), xmlXPathFreeContext);
  for (const auto& [prefix, uri] : kNamespaces) {
    xmlXPathRegisterNs(context.get(), BAD_CAST prefix, BAD_CAST uri);
  }
  // libxml2 needs a terminated string, which a string_view does not promise.
  const std::string query(xpath);
  const auto found = Own(xmlXPathEval(BAD_CAST query.c_str(), context.get()), xmlXPathFreeObject);
  if (!found) throw std::runtime_error("malformed XPath: " + query);
  // Numbers, strings and booleans give one value: `count(//w:p)` gives "3" for three paragraphs.
  // Count on such an expression is therefore 1, not 3.
  if (found->type != XPATH_NODESET) return {TakeText(xmlXPathCastToString(found.get()))};

  std::vector<std::string> values;
  // An empty result may have a null node set; its length then reads as 0 and the loop is skipped.
  for (int i = 0; i < xmlXPathNodeSetGetLength(found->nodesetval); ++i) {
    values.push_back(TakeText(xmlNodeGetContent(found->nodesetval->nodeTab[i])));
  }
  return values;
}

std::string XmlDocument::Text(std::string_view xpath) const {
  std::string text;
  for (const std::string& value : Values(xpath)) text += value;
  return text;
}

}  // namespace foliant::test
