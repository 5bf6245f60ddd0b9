#pragma once

// One call that converts a PDF through the real host and the real module:
//
//     const PackageReader package = SoundPackage(TinyPdf(Text(72, 700, "Hello")), Format::Docx,
//                                                {.options = {{"IncludeImages", "false"}},
//                                                 .selection = SelectedPages{{0}}});
//
// Link the test with foliant_test_host.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "standalone/app/format.h"
#include "standalone/app/selection.h"
#include "support/package_reader.h"
#include "support/tiny_pdf.h"

namespace foliant::test {

using standalone::Format;
using standalone::SelectedAnnots;
using standalone::SelectedArea;
using standalone::SelectedObjects;
using standalone::SelectedPages;
using standalone::SelectedText;

inline constexpr Format kEveryFormat[] = {Format::Docx, Format::Pptx, Format::Xlsx};

/// Names the tests of a suite that runs for each format.
inline std::string NameFormat(const testing::TestParamInfo<Format>& test) {
  return std::string(standalone::NamesOf(test.param).extension.substr(1));
}

/// Keys and values as the command line takes them.
using OptionValues = std::vector<std::pair<std::string, std::string>>;

struct ConvertSettings {
  OptionValues options;
  std::optional<standalone::Selection> selection;
  /// Both count from 1 within the export; 0 is never. See Conversion for how many there are.
  uint64_t failHostCall = 0;
  uint64_t cancelAtPoll = 0;
};

struct Conversion {
  HRESULT result = E_FAIL;
  /// Nothing when the export has left no file.
  std::optional<PackageReader> package;
  std::vector<std::string> messages;
  /// What lies in the output's folder besides the input and the output.
  std::vector<std::string> strayFiles;
  uint64_t hostCalls = 0;
  uint64_t polls = 0;
};

/// Takes the road of an export command.
Conversion Convert(const TinyPdf& pdf, Format format, const ConvertSettings& settings = {});
Conversion Convert(const std::filesystem::path& pdf, Format format,
                   const ConvertSettings& settings = {});

/// The package of a conversion that must succeed: throws when there is none, and fails the test
/// for any fault of the package and any stray file.
PackageReader SoundPackage(Conversion conversion);

template <typename Pdf>
PackageReader SoundPackage(const Pdf& pdf, Format format, const ConvertSettings& settings = {}) {
  return SoundPackage(Convert(pdf, format, settings));
}

/// The report under examples/.
std::filesystem::path ExamplePdf();

}  // namespace foliant::test
