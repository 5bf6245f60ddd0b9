/*
 * Checks and builds part names as text, cutting them after their last slash into a folder and a
 * file. The two always add up to the whole name, so a name can be taken apart segment by segment
 * or have text put in between.
 */
#include "package/part_name.h"

#include <algorithm>

namespace foliant {
namespace {

constexpr size_t kMaxNameLength = 1024;
constexpr std::string_view kRelationshipFolder = "_rels";
constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

/// With its closing slash; empty at the root.
std::string_view FolderOf(std::string_view name) { return name.substr(0, name.rfind('/') + 1); }

// Without a slash, rfind's npos plus 1 wraps to 0: the folder is empty and the file is the whole
// name.
std::string_view FileOf(std::string_view name) { return name.substr(FolderOf(name).size()); }

// The test for a final dot also refuses "." and "..", so no name can climb out of its folder.
bool IsValidSegment(std::string_view segment) {
  return !segment.empty() && !segment.ends_with('.') && segment != kRelationshipFolder &&
         segment.find_first_not_of(kNameCharacters) == std::string_view::npos;
}

}  // namespace

bool IsValidPartName(std::string_view name) {
  if (name.size() > kMaxNameLength) return false;
  // Runs from the last segment to the first: "word/media/a.png" is checked as "a.png", "media",
  // "word". An empty name fails at once.
  while (IsValidSegment(FileOf(name))) {
    name = FolderOf(name);
    if (name.empty()) return true;
    name.remove_suffix(1);
  }
  return false;
}

std::string_view PartExtension(std::string_view name) {
  const std::string_view file = FileOf(name);
  const size_t dot = file.rfind('.');
  return dot == std::string_view::npos ? std::string_view() : file.substr(dot + 1);
}

// "word/document.xml" gives "word/_rels/document.xml.rels", and the empty name gives
// "_rels/.rels".
String RelationshipPartName(std::string_view source) {
  String name(FolderOf(source));
  name.append(kRelationshipFolder).append("/").append(FileOf(source)).append(".rels");
  return name;
}

String RelativePartName(std::string_view source, std::string_view target) {
  const auto equalLength = std::ranges::mismatch(source, target).in1 - source.begin();
  // Equal characters count only up to their last slash. From "word/a/x.xml" to "word/ab/y.xml" the
  // names agree on "word/a", but share just "word/", which gives "../ab/y.xml".
  const size_t sharedFolders = FolderOf(source.substr(0, equalLength)).size();

  String way;
  for (const char character : source.substr(sharedFolders)) {
    if (character == '/') way += "../";
  }
  way += target.substr(sharedFolders);
  return way;
}

}  // namespace foliant
