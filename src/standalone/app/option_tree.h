#pragma once

#include <string_view>

#include "standalone/app/option_node.h"
#include "standalone/app/xml.h"

namespace foliant::standalone {

class OptionTree final : public ComObject<IOptionTree> {
 public:
  /// The tree, at its defaults, that the XML of `schema` describes under the name `root`. Null when
  /// it has no such root, or what the root refers to is missing or unsound.
  static ComPtr<OptionTree> FromSchema(std::string_view schema, std::u16string_view root);
  /// The same from a schema parsed already.
  static ComPtr<OptionTree> FromSchema(const XmlElement& schema, std::u16string_view root);
  /// The host's own object behind a tree that it once gave out, or null.
  static ComPtr<OptionTree> Of(IOptionTree* tree) { return dynamic_cast<OptionTree*>(tree); }

  OptionNode& Root() const { return *root_; }
  /// The node at a dotted path. Throws std::out_of_range when there is none.
  OptionNode& At(std::u16string_view path) const;

  HRESULT GetRoot(HostValue** root) override { return GiveObject(root, root_); }

 private:
  ComPtr<OptionNode> root_ = MakeCom<OptionNode>(ValueTag::Dictionary);
};

}  // namespace foliant::standalone
