#include "platform/file_types.h"

#include "platform/path_helpers.h"

namespace foliant::platform {

const FileType* FindFileType(std::u16string_view association) {
  const std::u16string wanted = CharUpper(association);
  for (const FileType& type : kFileTypes) {
    if (CharUpper(type.extension) == wanted || CharUpper(type.className) == wanted) return &type;
  }
  return nullptr;
}

}  // namespace foliant::platform
