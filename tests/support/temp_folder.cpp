/*
 * Gives a test a scratch folder on disk that lives as long as one object, with helpers to write,
 * read and list files in it.
 */
#include "support/temp_folder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace foliant::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string name = fs::temp_directory_path() / "foliant-test-XXXXXX";
  // mkdtemp puts the final name into the string itself, hence the mutable data().
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot make " + name);
  path_ = name;
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal is not thrown out of the destructor, which would end the
  // test program.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

fs::path TempFolder::Write(std::string_view name, std::string_view content) const {
  fs::path path = Path(name);
  fs::create_directories(path.parent_path());
  std::ofstream file(path, std::ios::binary);
  // Without the flush, a failed write could surface in the stream's destructor, which reports
  // nothing.
  if (!(file << content << std::flush)) throw std::runtime_error("cannot write " + path.string());
  return path;
}

std::string TempFolder::Read(std::string_view name) const { return ReadFile(Path(name)); }

std::vector<std::string> TempFolder::Names() const {
  std::vector<std::string> names;
  for (const fs::path& entry : fs::directory_iterator(path_)) names.push_back(entry.filename());
  std::ranges::sort(names);
  return names;
}

std::string ReadFile(const fs::path& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace foliant::test
