#pragma once

#include <gmock/gmock.h>

#include "host/host_atoms.h"
#include "host/host_links.h"
#include "plugin/plugin_resources.h"
#include "standalone/app/option_tree.h"
#include "support/host/test_host.h"

namespace foliant::test {

using Names = std::vector<std::u16string>;

inline constexpr Format kEveryFormat[] = {Format::Docx, Format::Pptx, Format::Xlsx};

/// Page n says "Page n".
inline TinyPdf NumberedPages(int count) {
  TinyPdf pdf;
  for (int page = 1; page <= count; ++page)
    pdf.AddPage({Text(72, 700, "Page " + std::to_string(page))});
  return pdf;
}

/// Opens without a password, and forbids copying.
inline TinyPdf ProtectedPdf() {
  TinyPdf pdf("");
  return pdf.AddToTrailer(
      "/ID [(id) (id)] /Encrypt << /Filter /Standard /V 1 /R 2 /P -64 /O (" + std::string(32, 'o') +
      ") /U <9b4979a8dff5086cf6263ec10f885040230033e0940efe7aac63eafcf63b42c2> >>");
}

inline TinyPdf XfaPdf() {
  TinyPdf pdf = NumberedPages(1);
  return pdf.AddToCatalog("/AcroForm << /Fields [] /XFA " + pdf.AddStream("", "<xdp/>") + " >>");
}

/// Attaches the test program's own copy of the plug-in's code to the host, beside the module, so
/// that a test can call what the module does not export.
class LinkedPlugin : public testing::Test {
 protected:
  void SetUp() override {
    HostLinks::Attach(&host.app.Host(), 0);
    ResetHostAtoms();
    RegisterHostAtoms(host.app.Host());
  }
  void TearDown() override { HostLinks::Detach(); }

  TestHost host;
  PluginResources resources = PluginResources::Load();
};

}  // namespace foliant::test
