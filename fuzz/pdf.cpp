// Whole conversions of small PDFs, through the stand-in host and the module, as the command makes
// them. The size of the input picks the format, so that each kept case always takes one road.

#include <dlfcn.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_input.h"
#include "standalone/cli/conversion.h"
#include "support/package_reader.h"

using namespace foliant::standalone;

namespace {

/// A folder of its own for the process, removed at its end. It is never destroyed, so that it is
/// still there when the process ends.
const std::filesystem::path& WorkFolder() {
  static const auto* const folder = [] {
    std::string name = (std::filesystem::temp_directory_path() / "foliant-fuzz-XXXXXX").string();
    foliant::fuzz::Require(mkdtemp(name.data()) != nullptr);
    std::atexit([] { std::filesystem::remove_all(WorkFolder()); });
    return new std::filesystem::path(name);
  }();
  return *folder;
}

/// Tells what makes the package unsound before the run stops for it.
void RequireSound(const std::filesystem::path& package) {
  std::vector<std::string> faults;
  try {
    faults = foliant::test::PackageReader(package).Faults();
  } catch (const std::exception& error) {
    faults.emplace_back(error.what());
  }
  for (const std::string& fault : faults)
    std::fprintf(stderr, "unsound package: %s\n", fault.c_str());
  foliant::fuzz::Require(faults.empty());
}

size_t FilesIn(const std::filesystem::path& folder) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  // Each conversion loads the module and unloads it again, which would take its coverage counters
  // away from under the fuzzer. Loaded here first, it stays.
  const auto module =
      std::filesystem::read_symlink("/proc/self/exe").replace_filename("foliant.wlp");
  foliant::fuzz::Require(dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE) != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& folder = WorkFolder();
  Arguments arguments;
  arguments.format = kFormats[size % kFormats.size()].format;
  arguments.input = folder / "input.pdf";
  arguments.output = folder / ("output" + std::string(NamesOf(arguments.format).extension));
  arguments.quiet = true;
  std::ofstream(arguments.input, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  bool converted = false;
  try {
    Convert(arguments);
    converted = true;
  } catch (const std::exception&) {
    // A refusal is an answer too; what it must not do is leave something behind.
  }
  foliant::fuzz::Require(std::filesystem::exists(arguments.output) == converted);
  foliant::fuzz::Require(FilesIn(folder) == 1 + size_t{converted});
  if (converted) RequireSound(arguments.output);
  std::filesystem::remove(arguments.output);
  std::filesystem::remove(arguments.input);
  return 0;
}
