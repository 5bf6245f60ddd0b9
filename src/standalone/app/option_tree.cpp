#include "standalone/app/option_tree.h"

#include <stdexcept>

#include "platform/unicode.h"
#include "standalone/app/xml.h"

namespace foliant::standalone {
namespace {

/// Stops item sets that include each other.
constexpr int kMaxSetDepth = 16;

std::optional<ValueTag> TagOfType(std::u16string_view type) {
  if (type == u"Bool") return ValueTag::Bool;
  if (type == u"Int") return ValueTag::Int;
  if (type == u"String") return ValueTag::String;
  if (type == u"IUnknown") return ValueTag::Object;
  if (type == u"Array") return ValueTag::List;
  if (type == u"Dictionary") return ValueTag::Dictionary;
  return std::nullopt;
}

bool AddItemSet(const XmlElement& schema, std::u16string_view id, OptionNode& dictionary,
                int depth);

bool AddItem(const XmlElement& schema, const XmlElement& item, OptionNode& dictionary, int depth) {
  const std::optional<ValueTag> tag = TagOfType(item.Attribute(u"type"));
  if (!tag) return false;

  OptionNode& node = dictionary.Append(*tag, item.Attribute(u"id"));
  if (tag == ValueTag::Dictionary) {
    return AddItemSet(schema, item.Attribute(u"itemSet"), node, depth + 1);
  }
  const std::u16string_view preset = item.Attribute(u"defVal");
  if (!preset.empty() && !node.SetFromText(preset)) return false;
  node.KeepAsDefault();
  return true;
}

bool AddItemSet(const XmlElement& schema, std::u16string_view id, OptionNode& dictionary,
                int depth) {
  const XmlElement* set = schema.Child(u"ItemSet", id);
  if (id.empty() || !set || depth > kMaxSetDepth) return false;

  for (const XmlElement& entry : set->children) {
    const bool added = entry.name == u"ItemSetRef"
                           ? AddItemSet(schema, entry.Attribute(u"id"), dictionary, depth + 1)
                           : AddItem(schema, entry, dictionary, depth);
    if (!added) return false;
  }
  return true;
}

}  // namespace

ComPtr<OptionTree> OptionTree::FromSchema(std::string_view schema, std::u16string_view root) {
  const std::optional<XmlElement> parsed = ParseXml(schema);
  return parsed ? FromSchema(*parsed, root) : nullptr;
}

ComPtr<OptionTree> OptionTree::FromSchema(const XmlElement& schema, std::u16string_view root) {
  const XmlElement* entry = root.empty() ? nullptr : schema.Child(u"Root", root);
  if (!entry) return nullptr;

  ComPtr<OptionTree> tree = MakeCom<OptionTree>();
  return AddItemSet(schema, entry->Attribute(u"itemSet"), tree->Root(), 0) ? tree : nullptr;
}

OptionNode& OptionTree::At(std::u16string_view path) const {
  OptionNode* node = root_->Find(path);
  if (!node) throw std::out_of_range("no option " + platform::ToUtf8(path));
  return *node;
}

}  // namespace foliant::standalone
