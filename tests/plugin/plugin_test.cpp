#include <dlfcn.h>

#include "host/converter.h"
#include "host/plugin.h"
#include "host/progress.h"
#include "platform/type_info.h"
#include "plugin/commands/command_handler.h"
#include "plugin/dialogs/options_dialogs.h"
#include "plugin/operation/convert_operation.h"
#include "plugin/output_format.h"
#include "plugin/plugin.h"
#include "plugin/plugin_fixture.h"
#include "utility/memory/diagnostics.h"

namespace foliant::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(Plugin, LeavesNothingInTheProcessAndLoadsAgain) {
  const auto session = [] {
    TestHost host(NumberedPages(1));
    // The order of the entries counts here, since ElementsAre compares position by position.
    EXPECT_THAT(
        host.app.Host().ConverterEntries().Ids(),
        ElementsAre(u"conv.exp.office.pptx", u"conv.exp.office.docx", u"conv.exp.office.xlsx"));
    EXPECT_EQ(host.app.EditOptions(Format::Pptx), kUserCancelled);
    EXPECT_EQ(host.app.Export(Format::Docx), S_OK);
    EXPECT_EQ(host.user.saveRequests.size(), 1);
  };
  session();
  // Counted only after a first session, so that what is allocated once and kept for the process is
  // in both counts. A difference then comes from the second session alone. The host is local to
  // the lambda and is gone before either count is taken.
  const size_t blocks = CountLiveBlocks();
  session();
  EXPECT_EQ(CountLiveBlocks(), blocks);
  // With RTLD_NOLOAD, dlopen loads nothing and gives a handle only for a library that is still in
  // the process, so null shows that the module was unloaded.
  EXPECT_EQ(dlopen(standalone::DefaultModulePath().c_str(), RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

TEST(Plugin, ClearsItsSettingsAfterShutdownUnlessToldToKeepThem) {
  const TestHost host;
  IPlugin& plugin = host.app.Plugin();
  ComPtr<HostValue> settings;
  ASSERT_EQ(host.app.Host().GetPluginSettings(&plugin, kHostTrue, settings.Put()), S_OK);
  settings->SetChildInt(u"Kept", 1);

  plugin.Shutdown();
  EXPECT_FALSE(host.app.CreateOperation(u"op.document.exportToDOCX"));
  // The order matters: the key is set once, so the flags that keep it must come before those that
  // clear it. After 7 the child "Kept" is still there, and after 1 it is gone. The test's own
  // pointer to the settings lets it look after the shutdown.
  for (const uint32_t flags : {7U, 1U}) {
    EXPECT_EQ(plugin.PrepareUnload(flags), S_OK);
    HostBool kept = kHostFalse;
    settings->HasChild(u"Kept", 0, &kept);
    EXPECT_EQ(kept != kHostFalse, flags == 7);
  }
}

TEST(Plugin, MakesEachOperationWithTheOptionsOfItsConverter) {
  const TestHost host;
  for (const Format format : kEveryFormat) {
    const std::u16string name(NamesOf(format).operation);
    const auto operation = host.app.CreateOperation(name);
    ASSERT_TRUE(operation);
    Atom id = 0;
    Bstr idName;
    operation->GetId(&id);
    host.app.Host().GetAtomName(id, idName.Put());
    EXPECT_EQ(idName.View(), name);

    Names stored;
    for (const auto& option : host.app.StoredOptions(format).Root().Children()) {
      stored.push_back(option->Name());
      EXPECT_EQ(Params(*operation)->At(u"Options." + option->Name()).ToText(), option->ToText());
    }
    // The two enumerations are one apart: the format with value 0 goes with the output kind of
    // value 1.
    const auto keys = FormatOf(static_cast<OutputKind>(static_cast<int>(format) + 1)).optionKeys;
    // Compares the names in their order too, and catches an option that was never stored, which
    // the loop above would pass over.
    EXPECT_EQ(stored, Names(keys.begin(), keys.end()));
  }
  // The name of a command is not the name of an operation, so nothing is made for it.
  EXPECT_FALSE(host.app.CreateOperation(u"cmd.pdf2docx"));
}

using DualInterfaces = LinkedPlugin;

// The module carries no type library, and neither does this test.
TEST_F(DualInterfaces, AnswerCallsByNameWithTheFailureToLoadOne) {
  const auto plugin = MakeCom<Plugin>();
  const OutputFormat& format = FormatOf(OutputKind::Xlsx);
  // Asks for the interface as the host would, from the object's first one.
  const auto dual = [](IDispatch* object) { return QueryAs<IDispatch>(object); };
  // The objects are temporaries, so the queried pointer in each pair holds the reference that
  // keeps its object alive for the loop below.
  const std::pair<const char*, ComPtr<IDispatch>> objects[] = {
      {"the module's operation",
       QueryAs<IDispatch>(host.app.CreateOperation(u"op.document.exportToXLSX").Get())},
      {"an operation", dual(MakeCom<ConvertOperation>(resources, format).Get())},
      {"the command handler", dual(MakeCom<CommandHandler>(*plugin).Get())},
      {"a dialog handler",
       dual(MakeOptionsDialogHandler({resources, format, WindowHandle::None, {}}).Get())},
  };
  for (const auto& [name, dispatch] : objects) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(dispatch);
    uint32_t count = 0;
    ComPtr<ITypeInfo> info;
    const char16_t* member = u"Run";
    DISPID id = 0;
    DISPPARAMS none;
    EXPECT_EQ(dispatch->GetTypeInfoCount(&count), S_OK);
    // One type description is announced although it cannot be fetched: the three calls that would
    // need it fail with the same code.
    EXPECT_EQ(count, 1U);
    EXPECT_EQ(dispatch->GetTypeInfo(0, 0, info.Put()), TYPE_E_CANTLOADLIBRARY);
    EXPECT_EQ(dispatch->GetIDsOfNames({}, &member, 1, 0, &id), TYPE_E_CANTLOADLIBRARY);
    EXPECT_EQ(dispatch->Invoke(1, {}, 0, 1, &none, nullptr, nullptr, nullptr),
              TYPE_E_CANTLOADLIBRARY);
  }
}

/// What the first page, slide or sheet says.
std::string FirstText(const std::filesystem::path& file, Format format) {
  const PackageReader package(file);
  EXPECT_THAT(package.Faults(), IsEmpty());
  if (format == Format::Docx) return package.Xml("word/document.xml").Text("//w:t");
  if (format == Format::Pptx) {
    // The slide's part is looked up by the start of its name, and at() throws when there is none,
    // which fails the test instead of reading past the end.
    return package.Xml(package.Names("ppt/slides/slide").at(0)).Text("//a:t");
  }
  return package.Xml("xl/worksheets/sheet1.xml").Text("//x:t");
}

// Gives each test a fresh folder holding one input file, and one check of the result that the
// three routes share.
class ThreeWaysIn : public testing::TestWithParam<Format> {
 protected:
  void ExpectConverted() {
    EXPECT_THAT(FirstText(output, GetParam()), testing::HasSubstr("Page 1"));
    // Exactly these two names, so a temporary file left beside the output fails the test as well.
    EXPECT_THAT(host.folder.Names(), ElementsAre("input.pdf", output.filename()));
    EXPECT_THAT(host.user.messages, IsEmpty());
  }

  TestHost host{NumberedPages(1)};
  // Must stay below `host`, because members are initialised in the order of declaration and this
  // one asks the host for its path.
  std::filesystem::path output = host.OutputPath(GetParam());
};

TEST_P(ThreeWaysIn, ACommandOpensItsResult) {
  ASSERT_EQ(host.Export(GetParam()), S_OK);
  ExpectConverted();
  EXPECT_THAT(host.user.viewed, ElementsAre(output));
}

TEST_P(ThreeWaysIn, AConverterEntryFillsTheHostsTarget) {
  // The cancelled save comes first, while the folder holds only the input, so that a partly
  // written target would show. Setting 0 afterwards lets the same call run to its end.
  host.user.cancelAtPoll = 1;
  EXPECT_EQ(host.app.SaveAs(GetParam(), output), kProgressCancelled);
  EXPECT_THAT(host.folder.Names(), ElementsAre("input.pdf"));
  host.user.cancelAtPoll = 0;
  ASSERT_EQ(host.app.SaveAs(GetParam(), output), S_OK);
  ExpectConverted();
  // The caller has named the target, so the user must not be asked for one.
  EXPECT_THAT(host.user.saveRequests, IsEmpty());
}

TEST_P(ThreeWaysIn, ASilentOperationConvertsAFileTwice) {
  auto& files = host.app.Host().LocalFiles();
  const auto operation = host.app.CreateOperation(NamesOf(GetParam()).operation);
  Params(*operation)->At(u"Input").SetObjects({files.Item(host.folder.Path("input.pdf"))});
  Params(*operation)->At(u"Options.DestFile").SetObject(files.Item(output).Get());
  // The second run uses the same operation and parameters and finds the first run's output in
  // place, so it has to replace that file without leaving another.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(operation->Run(run_flags::kSilent, 0, nullptr), S_OK);
    ExpectConverted();
  }
  EXPECT_EQ(host.user.polls, 0);
}

TEST_P(ThreeWaysIn, AnOperationKeepsToTheSelectionOfEachRun) {
  const auto operation = host.app.CreateOperation(NamesOf(GetParam()).operation);
  Params(*operation)->At(u"Input").SetObjects({host.app.Document()});
  Params(*operation)
      ->At(u"Options.DestFile")
      .SetObject(host.app.Host().LocalFiles().Item(output).Get());
  // The first area takes in the page's text and the second misses it. In this order, a selection
  // held over from the first run would put "Page 1" into the second file and fail.
  const std::pair<RectD, bool> areas[] = {{{60, 690, 200, 720}, true},
                                          {{300, 90, 400, 200}, false}};
  for (const auto& [area, shown] : areas) {
    ComPtr<ISelection> selection;
    ASSERT_EQ(standalone::MakeSelection(*host.app.Document(), SelectedArea{0, area}, selection),
              S_OK);
    Params(*operation)->At(u"Options.Selection").SetObject(selection.Get());
    ASSERT_EQ(operation->Run(run_flags::kSilent, 0, nullptr), S_OK);
    // A selection without text is still converted: the run succeeds and FirstText finds a sound
    // package, just without the words.
    EXPECT_EQ(FirstText(output, GetParam()).find("Page 1") != std::string::npos, shown);
  }
}

INSTANTIATE_TEST_SUITE_P(Formats, ThreeWaysIn, testing::ValuesIn(kEveryFormat), NameFormat);

}  // namespace
}  // namespace foliant::test
