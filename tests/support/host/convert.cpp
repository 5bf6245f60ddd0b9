/*
 * Converts a PDF in a fresh host and gathers everything a test may look at: result, messages,
 * counts, package and leftover files. Both Convert overloads share one template, and SoundPackage
 * turns the outcome into a package or a failure.
 */
#include "support/host/convert.h"

#include <gmock/gmock.h>

#include <sstream>
#include <stdexcept>

#include "platform/unicode.h"
#include "support/host/test_host.h"

namespace foliant::test {
namespace {

template <typename Pdf>
Conversion ConvertInNewHost(const Pdf& pdf, Format format, const ConvertSettings& settings) {
  TestHost host;
  host.Open(pdf);
  host.StoreOptions(format, settings.options);
  // A selection the host refuses is a mistake in the test itself, so it throws instead of counting
  // as a failed conversion.
  if (Failed(host.app.Select(settings.selection))) throw std::invalid_argument("no such selection");
  host.user.cancelAtPoll = settings.cancelAtPoll;

  Conversion conversion;
  {
    // Created just before the export and gone right after, so the calls that open the PDF and
    // store options are not counted.
    const HostFault fault(settings.failHostCall);
    conversion.result = host.Export(format);
    conversion.hostCalls = fault.Calls();
  }
  conversion.polls = host.user.polls;
  for (const standalone::Message& message : host.user.messages) {
    conversion.messages.push_back(platform::ToUtf8(message.text));
  }

  const std::filesystem::path output = host.OutputPath(format);
  if (exists(output)) conversion.package.emplace(output);
  // Names are taken from the whole folder, then the output and the input are removed; what remains
  // is stray.
  conversion.strayFiles = host.folder.Names();
  std::erase(conversion.strayFiles, output.filename());
  std::erase(conversion.strayFiles, host.app.Host().MainFrame().file.filename());
  return conversion;
}

}  // namespace

Conversion Convert(const TinyPdf& pdf, Format format, const ConvertSettings& settings) {
  return ConvertInNewHost(pdf, format, settings);
}

Conversion Convert(const std::filesystem::path& pdf, Format format,
                   const ConvertSettings& settings) {
  return ConvertInNewHost(pdf, format, settings);
}

PackageReader SoundPackage(Conversion conversion) {
  // Throws because there is nothing to return, while the expectations below record a failure and
  // still hand over the package.
  if (Failed(conversion.result) || !conversion.package) {
    std::ostringstream text;
    text << "no package: result 0x" << std::hex << conversion.result << ", messages "
         << testing::PrintToString(conversion.messages);
    throw std::runtime_error(text.str());
  }
  EXPECT_THAT(conversion.package->Faults(), testing::IsEmpty());
  EXPECT_THAT(conversion.strayFiles, testing::IsEmpty());
  return std::move(*conversion.package);
}

std::filesystem::path ExamplePdf() { return FOLIANT_EXAMPLES "/harvest-report.pdf"; }

}  // namespace foliant::test
