// What the module file shows the process that loads it.

#include <dlfcn.h>
#include <elf.h>
#include <gmock/gmock.h>
#include <libxml/xmlstring.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "standalone/app/plugin_module.h"

namespace foliant::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// The dynamic section of an ELF file of this machine's kind.
class DynamicSection {
 public:
  explicit DynamicSection(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(stream), {});
    const auto& header = At<Elf64_Ehdr>(0);
    for (int i = 0; i < header.e_shnum; ++i) {
      const auto& section = At<Elf64_Shdr>(header.e_shoff + i * header.e_shentsize);
      if (section.sh_type == SHT_DYNSYM) ReadSymbols(section);
      if (section.sh_type == SHT_DYNAMIC) ReadNeeded(section);
    }
  }

  /// The symbols that the file defines for others.
  std::vector<std::string> exported;
  /// The libraries that it names.
  std::vector<std::string> needed;

 private:
  template <typename T>
  const T& At(size_t offset) const {
    if (offset + sizeof(T) > bytes_.size()) throw std::out_of_range("not an ELF file");
    return *reinterpret_cast<const T*>(bytes_.data() + offset);
  }

  const Elf64_Shdr& Section(size_t index) const {
    const auto& header = At<Elf64_Ehdr>(0);
    return At<Elf64_Shdr>(header.e_shoff + index * header.e_shentsize);
  }

  std::string Name(const Elf64_Shdr& strings, size_t offset) const {
    return &At<char>(strings.sh_offset + offset);
  }

  void ReadSymbols(const Elf64_Shdr& section) {
    const Elf64_Shdr& strings = Section(section.sh_link);
    for (size_t at = 0; at < section.sh_size; at += sizeof(Elf64_Sym)) {
      const auto& symbol = At<Elf64_Sym>(section.sh_offset + at);
      const int binding = ELF64_ST_BIND(symbol.st_info);
      if (symbol.st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK)) {
        exported.push_back(Name(strings, symbol.st_name));
      }
    }
  }

  void ReadNeeded(const Elf64_Shdr& section) {
    const Elf64_Shdr& strings = Section(section.sh_link);
    for (size_t at = 0; at < section.sh_size; at += sizeof(Elf64_Dyn)) {
      const auto& entry = At<Elf64_Dyn>(section.sh_offset + at);
      if (entry.d_tag == DT_NEEDED) needed.push_back(Name(strings, entry.d_un.d_val));
    }
  }

  std::vector<char> bytes_;
};

TEST(Module, ExportsItsEntryAloneAndReachesXmlThroughTheSharedLibrary) {
  const std::filesystem::path path = standalone::DefaultModulePath();
  const DynamicSection module(path);
  EXPECT_THAT(module.exported, ElementsAre("QMKE_GetPlugin"));
  EXPECT_THAT(module.needed, Contains("libxml2.so.2"));
  EXPECT_THAT(module.needed, Contains("libz.so.1"));
  EXPECT_THAT(module.needed, Not(Contains(HasSubstr("mupdf"))));

  const std::unique_ptr<void, int (*)(void*)> handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL),
                                                     &dlclose);
  ASSERT_TRUE(handle);
  EXPECT_NE(dlsym(handle.get(), "QMKE_GetPlugin"), nullptr);
  EXPECT_EQ(dlsym(handle.get(), "xmlStrlen"), reinterpret_cast<void*>(&xmlStrlen));
}

}  // namespace
}  // namespace foliant::test
