#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace foliant::test {

/// A new, empty folder that goes with all it holds at the end of a test. Names are UTF-8.
class TempFolder {
 public:
  TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path Path(std::string_view name) const { return path_ / name; }
  std::u16string WidePath() const { return path_.u16string(); }
  std::u16string WidePath(std::string_view name) const { return Path(name).u16string(); }

  /// Makes the file, and the folders on the way to it.
  std::filesystem::path Write(std::string_view name, std::string_view content) const;
  std::string Read(std::string_view name) const;
  /// The sorted names of what lies directly in the folder.
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

/// Throws when the file cannot be read.
std::string ReadFile(const std::filesystem::path& path);

}  // namespace foliant::test
