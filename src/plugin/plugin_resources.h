#pragma once

#include "host/option_tree.h"
#include "platform/com_ptr.h"
#include "utility/memory/containers.h"

namespace foliant {

/// The numbers that the build gives the files of resources/.
namespace resource_id {
inline constexpr uint16_t kDialogLayouts = 101;
inline constexpr uint16_t kLocalization = 102;
inline constexpr uint16_t kOptionsSchema = 103;
inline constexpr uint16_t kPptxIcons = 104;
inline constexpr uint16_t kDocxIcons = 110;
inline constexpr uint16_t kXlsxIcons = 116;
/// An icon comes in this many sizes, with consecutive numbers.
inline constexpr uint16_t kIconSizes = 6;
}  // namespace resource_id

/// The XML from which the host builds option trees and dialogs. The plug-in never parses it.
struct PluginResources {
  String optionsSchemaXml;
  String dialogLayoutsXml;

  /// A resource that is missing leaves its text empty.
  static PluginResources Load();

  /// The tree of one of the schema's roots, at its defaults; null when the host makes none.
  ComPtr<IOptionTree> CreateOptionTree(const char16_t* root) const;
};

}  // namespace foliant
