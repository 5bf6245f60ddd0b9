#pragma once

#include <gmock/gmock.h>

#include "host/host_atoms.h"
#include "host/host_links.h"
#include "plugin/plugin_resources.h"
#include "standalone/app/option_tree.h"
#include "support/host/test_host.h"
#include "support/sample_pdfs.h"

namespace foliant::test {

using Names = std::vector<std::u16string>;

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
