/*
 * Runs ConvertOperation from its parameters to the finished file in the standalone host.
 * WriteOnePart takes the place of the format's writer: it puts one small part into the package and
 * hands the Job to the static callback inspect, through which a test looks at options and
 * selection or returns a failure. Prepare makes the operation, so it comes before Param, Select
 * and Run. Afterwards the tests examine the folder, the Output parameter and the prompts recorded
 * in host.user, to see that a failed run leaves nothing behind.
 */
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <array>

#include "host/annotation.h"
#include "host/operation_params.h"
#include "job/job.h"
#include "platform/system_error.h"
#include "plugin/converter_errors.h"
#include "plugin/operation/convert_operation.h"
#include "plugin/out_values.h"
#include "plugin/plugin_fixture.h"
#include "support/full_disk.h"
#include "support/special_files.h"
#include "utility/memory/diagnostics.h"

namespace foliant::test {
namespace {

using standalone::OptionNode;
using testing::ElementsAre;
using testing::IsEmpty;

/// Runs operations against the real host with a writer that shows the job to the test.
class ConversionRun : public LinkedPlugin {
 protected:
  // The name has two dots, so a suggested file name shows that just the last extension is
  // replaced.
  ConversionRun() { host.Open(NumberedPages(3), "report.final.pdf"); }
  // The callback is static and would outlive the test, while the lambdas stored in it refer to the
  // test's locals.
  ~ConversionRun() override { inspect = nullptr; }

  /// A new operation on the open document, into the file "out".
  void Prepare(OutputKind kind = OutputKind::Docx) {
    // Keeps everything of the real format but the writer.
    format = FormatOf(kind);
    format.writePackage = WriteOnePart;
    // A new operation starts with fresh parameters, so options and selections set before a second
    // Prepare are gone.
    operation = MakeCom<ConvertOperation>(resources, format);
    Param(u"Input").SetObjects({host.app.Document()});
    SetDestination(host.app.Host().LocalFiles().Item(host.folder.Path("out")).Get());
  }

  // Works on the current operation and dereferences the node, so the path has to exist in its
  // option tree.
  OptionNode& Param(std::u16string_view path) const { return Params(*operation)->At(path); }
  void SetDestination(IFileItem* file) const { Param(u"Options.DestFile").SetObject(file); }

  void Select(const standalone::Selection& selection) const {
    ComPtr<ISelection> made;
    // A failed ASSERT leaves this helper and not the test that called it, which would go on with
    // the selection it had before.
    ASSERT_EQ(MakeSelection(*host.app.Document(), selection, made), S_OK);
    Param(u"Options.Selection").SetObject(made.Get());
  }

  HRESULT Run(uint32_t flags = 0) const { return operation->Run(flags, 0, nullptr); }

  /// Expects the run to succeed and to reach `check`.
  void RunAndCheck(const std::function<void(Job&)>& check) const {
    // Without this flag, a run that succeeds but never calls the writer would pass, as none of the
    // checks would have been made.
    bool reached = false;
    inspect = [&](Job& job) {
      reached = true;
      check(job);
      return S_OK;
    };
    EXPECT_EQ(Run(), S_OK);
    EXPECT_TRUE(reached);
    // The lambda refers to reached and check, which end with this call.
    inspect = nullptr;
  }

  void ExpectNothingWritten() const {
    // Expects the source alone in the folder, so a test that put other files there has to remove
    // them first.
    EXPECT_THAT(host.folder.Names(), ElementsAre("report.final.pdf"));
    EXPECT_THAT(Param(u"Output").Objects(), IsEmpty());
  }

  std::string Written(std::string_view file) const {
    return PackageReader(host.folder.Path(file)).Content("part.xml");
  }

  /// The machine's, on which the module writes beside the destination, and another, to which the
  /// host copies what the module wrote.
  std::array<IFileSystem*, 2> FileSystems() const {
    // Both reach the same folder on disk, so a test can use one set of paths and compare the two
    // ways of writing.
    return {&host.app.Host().LocalFiles(), elsewhere.Get()};
  }

  // Static because WriteOnePart is a static function and has no fixture object to ask.
  static inline std::function<HRESULT(Job&)> inspect;
  OutputFormat format{};
  ComPtr<IOperation> operation;
  ComPtr<standalone::FileSystem> elsewhere = MakeCom<standalone::FileSystem>();

 private:
  static HRESULT WriteOnePart(Job& job) {
    Part* part = PackageCreatePart(*job.package, "part.xml", "application/xml");
    PartStream stream = PackageOpenPartStream(*job.package, part);
    // A stream that does not open is passed over and the function can still return S_OK. The run
    // has to notice write errors by itself, as the test with FullDisk expects.
    if (stream) PackageWrite(*stream, "<part/>");
    if (stream) PackageCloseStream(std::move(stream));
    return inspect ? inspect(job) : S_OK;
  }
};

TEST_F(ConversionRun, AsksForAFileAndThenUsesTheStoredOptions) {
  // The stored value differs from the default, which tells the two sources apart: with a
  // destination given, includeLinks stays true, and after asking for a file it becomes false.
  host.StoreOptions(Format::Docx, {{"IncludeLinks", "false"}});
  Prepare();
  RunAndCheck([](Job& job) { EXPECT_TRUE(job.options.includeLinks); });
  EXPECT_THAT(host.user.saveRequests, IsEmpty());

  SetDestination(nullptr);
  // A silent run may not ask for the missing file, so it fails.
  EXPECT_EQ(Run(run_flags::kSilent), E_INVALIDARG);
  host.user.saveAs = host.folder.Path("chosen");
  RunAndCheck([](Job& job) { EXPECT_FALSE(job.options.includeLinks); });
  ASSERT_EQ(host.user.saveRequests.size(), 1);
  const standalone::SaveRequest& request = host.user.saveRequests[0];
  EXPECT_EQ(request.name, u"report.final.docx");
  EXPECT_EQ(request.filter, u"MS Word Document (*.docx)|*.docx|");
  EXPECT_EQ(request.location, host.folder.WidePath("report.final.pdf"));
  EXPECT_EQ(Written("chosen"), "<part/>");
  // Two runs of this operation have succeeded, yet there is one object: results do not pile up
  // from run to run.
  EXPECT_EQ(Param(u"Output").Objects().size(), 1);
}

TEST_F(ConversionRun, PromptsUntilTheChosenFileCanBeWritten) {
  Prepare();
  SetDestination(nullptr);
  const std::filesystem::path kept = host.folder.Write("read-only", "kept");
  std::filesystem::permissions(kept, std::filesystem::perms::owner_read);
  host.user.saveAs = host.folder.Path();
  // Answers to the prompts that follow an unwritable choice. The folder is refused twice, once
  // from the dialog and once from here, then the read-only file; "old" is accepted and
  // overwritten. So three paths end up in unwritable.
  host.user.retries = {host.folder.Path(), kept, host.folder.Write("old", "an earlier export")};
  EXPECT_EQ(Run(), S_OK);
  EXPECT_THAT(host.user.unwritable, ElementsAre(host.folder.Path(), host.folder.Path(), kept));
  EXPECT_EQ(host.folder.Read("read-only"), "kept");
  EXPECT_EQ(Written("old"), "<part/>");
}

TEST_F(ConversionRun, ReachesAnotherFileSystemThroughATemporaryFile) {
  Prepare();
  std::filesystem::path temporary;
  // The folder "missing" does not exist, so the first pass fails when the file is to reach its
  // destination and the second succeeds. The temporary file has to be gone after both.
  for (const std::string_view name : {"missing/out", "out"}) {
    SetDestination(elsewhere->Item(host.folder.Path(name)).Get());
    inspect = [&](Job& job) {
      // Copied, because the job is over when the path is checked.
      temporary = std::u16string(job.outputPath);
      return S_OK;
    };
    EXPECT_EQ(Succeeded(Run()), name == "out");
    EXPECT_TRUE(temporary.filename().string().starts_with("kvt"));
    EXPECT_FALSE(std::filesystem::exists(temporary));
  }
  EXPECT_EQ(Written("out"), "<part/>");
}

TEST_F(ConversionRun, LeavesTheDestinationAsItWasWhenItFails) {
  namespace fs = std::filesystem;
  Prepare();
  // A successful run first fills Output, so the checks below also show that a failed run empties
  // it.
  ASSERT_EQ(Run(), S_OK);
  const std::string earlier = "an earlier export";
  host.folder.Write("out", earlier);
  const fs::perms kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(host.folder.Path("out"), kept);
  // What must hold after a failure: no additional file, the earlier content intact and no result
  // reported.
  const auto expectUntouched = [&] {
    EXPECT_THAT(host.folder.Names(), ElementsAre("out", "report.final.pdf"));
    EXPECT_EQ(host.folder.Read("out"), earlier);
    EXPECT_THAT(Param(u"Output").Objects(), IsEmpty());
  };
  {
    // The disk counts as full while this object lives, so the block ends it before the next case.
    const FullDisk disk;
    EXPECT_EQ(Run(), E_FAIL);
    expectUntouched();
  }
  inspect = [](Job& /*job*/) { return kProgressCancelled; };
  EXPECT_EQ(Run(), kProgressCancelled);
  expectUntouched();
  // Here the cancellation comes from the user at the first poll and reaches the writer through
  // CheckProgressCancel, whereas above the writer returned it by itself. Setting 0 turns it off
  // again.
  host.user.cancelAtPoll = 1;
  inspect = [](Job& job) { return job.progress.CheckProgressCancel(); };
  EXPECT_EQ(Run(), kProgressCancelled);
  expectUntouched();
  host.user.cancelAtPoll = 0;
  // An exception in the writer must come out of Run as a result code and not cross the interface.
  inspect = [](Job& /*job*/) -> HRESULT { throw std::bad_alloc(); };
  EXPECT_EQ(Run(), E_OUTOFMEMORY);
  expectUntouched();

  // The same operation has now failed four times and must still succeed, replacing the content but
  // keeping the permissions set above.
  inspect = nullptr;
  EXPECT_EQ(Run(), S_OK);
  EXPECT_THAT(host.folder.Names(), ElementsAre("out", "report.final.pdf"));
  EXPECT_EQ(Written("out"), "<part/>");
  EXPECT_EQ(fs::status(host.folder.Path("out")).permissions() & fs::perms::all, kept);

  SetDestination(host.app.Host().LocalFiles().Item(host.folder.Path("missing/out")).Get());
  EXPECT_TRUE(Failed(Run()));
  // An empty list of pages is an error and is not taken for the whole document.
  Select(SelectedPages{});
  EXPECT_EQ(Run(), E_INVALIDARG);
  EXPECT_THAT(host.folder.Names(), ElementsAre("out", "report.final.pdf"));
  // ExpectNothingWritten allows just the source in the folder.
  std::filesystem::remove(host.folder.Path("out"));
  ExpectNothingWritten();
}

TEST_F(ConversionRun, ReplacesADestinationElsewhereOnlyOnceTheHostsCopyIsComplete) {
  Prepare();
  SetDestination(elsewhere->Item(host.folder.Path("out")).Get());
  const std::string earlier = "an earlier export";
  host.folder.Write("out", earlier);
  uint64_t calls = 0;
  {
    // With 0 nothing fails, and the fault counts the write steps of a good run. The numbers of the
    // steps to fail are derived from that count.
    const WriteFault counting(0);
    ASSERT_EQ(Run(), S_OK);
    calls = WriteFault::Calls();
  }
  EXPECT_EQ(Written("out"), "<part/>");

  // The last calls of a run are the write and the close of the host's copy, its flush, and the
  // step that puts it in place.
  for (const uint64_t failing : {calls - 3, calls - 2, calls - 1, calls}) {
    host.folder.Write("out", earlier);
    const WriteFault fault(failing);
    EXPECT_EQ(Run(), FullDisk::kResult) << failing;
    // No further write step may follow the one that failed, so the count stops at its number.
    EXPECT_EQ(WriteFault::Calls(), failing);
    EXPECT_EQ(host.folder.Read("out"), earlier);
    EXPECT_THAT(host.folder.Names(), ElementsAre("out", "report.final.pdf"));
    EXPECT_THAT(Param(u"Output").Objects(), IsEmpty());
  }
}

TEST_F(ConversionRun, ReplacesNothingButARegularFileThatMayBeWritten) {
  namespace fs = std::filesystem;
  Prepare();
  const std::string earlier = "an earlier export";
  fs::permissions(host.folder.Write("read-only", earlier),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // Refused for what it leads to: the link itself could be replaced, but the file behind it is
  // read-only.
  fs::create_symlink("read-only", host.folder.Path("link"));
  // Opening a pipe for writing normally waits for a reader, so a run that did so here could hang
  // instead of being refused.
  ASSERT_EQ(mkfifo(host.folder.Path("pipe").c_str(), 0666), 0);
  MakeSocket(host.folder.Path("socket"));
  constexpr HRESULT kNoFile = platform::ToResult(platform::SystemError::BadFileType);
  std::vector<std::pair<std::string, HRESULT>> refusals = {
      {"read-only", E_ACCESSDENIED}, {"link", E_ACCESSDENIED}, {"pipe", kNoFile},
      {"socket", kNoFile},           {".", kNoFile},
  };
  // Where the system lets the test make a device, one as the null device.
  if (mknod(host.folder.Path("device").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
    refusals.emplace_back("device", kNoFile);
  }
  // Taken once all special files exist. Comparing it after each run reveals temporary files left
  // behind as well as entries that went missing.
  const std::vector<std::string> before = host.folder.Names();
  for (IFileSystem* files : FileSystems()) {
    for (const auto& [name, refusal] : refusals) {
      const fs::path path = host.folder.Path(name);
      // Looks at the entry itself, so "link" must still be a link after the refusal and not a
      // regular file.
      const fs::file_type type = fs::symlink_status(path).type();
      ComPtr<IFileItem> item;
      ASSERT_EQ(files->GetItem(standalone::ToHostPath(path).c_str(), 0, nullptr, item.Put()), S_OK);
      SetDestination(item.Get());
      EXPECT_EQ(Run(), refusal) << name;
      EXPECT_EQ(fs::symlink_status(path).type(), type) << name;
      EXPECT_EQ(host.folder.Names(), before) << name;
      EXPECT_THAT(Param(u"Output").Objects(), IsEmpty());
    }
  }
  EXPECT_EQ(host.folder.Read("read-only"), earlier);
}

TEST_F(ConversionRun, MakesWhatADanglingLinkLeadsToAndKeepsTheLink) {
  namespace fs = std::filesystem;
  Prepare();
  fs::create_directory(host.folder.Path("sub"));
  fs::create_symlink("sub/made", host.folder.Path("first"));
  // Two links in a row: "out" leads to "first", which leads to "sub/made", and that does not
  // exist.
  fs::create_symlink("first", host.folder.Path("out"));
  for (IFileSystem* files : FileSystems()) {
    // Does nothing in the first pass. In the second it removes what the first made, so the links
    // lead nowhere again.
    fs::remove(host.folder.Path("sub/made"));
    ComPtr<IFileItem> item;
    ASSERT_EQ(files->GetItem(host.folder.WidePath("out").c_str(), 0, nullptr, item.Put()), S_OK);
    SetDestination(item.Get());
    EXPECT_EQ(Run(), S_OK);
    EXPECT_TRUE(fs::is_symlink(host.folder.Path("out")));
    EXPECT_TRUE(fs::is_symlink(host.folder.Path("first")));
    EXPECT_EQ(Written("sub/made"), "<part/>");
    EXPECT_THAT(host.folder.Names(), ElementsAre("first", "out", "report.final.pdf", "sub"));
    // Counts the entries of "sub", where a temporary file left beside the real target would show
    // up.
    EXPECT_EQ(std::distance(fs::directory_iterator(host.folder.Path("sub")), {}), 1);
  }
}

TEST_F(ConversionRun, ConvertsTheWholeDocumentWhenTheOptionsHoldNoSelection) {
  // A copy, from which each pass starts again, as the replacement below changes the schema in
  // place.
  const String schema = resources.optionsSchemaXml;
  const std::string_view item = R"(<Item id="Selection" type="IUnknown" temp="true"/>)";
  // The first pass removes the item from the schema, and the second turns it into a Bool, which
  // cannot hold a selection object. Both must mean the whole document.
  for (const std::string_view replacement : {"", R"(<Item id="Selection" type="Bool"/>)"}) {
    resources.optionsSchemaXml = schema;
    const size_t at = resources.optionsSchemaXml.find(item);
    // Stops the test if the schema no longer holds this exact text; replace would throw for a
    // position of npos.
    ASSERT_NE(at, String::npos);
    resources.optionsSchemaXml.replace(at, item.size(), replacement);
    // Has to follow the change, because the operation is made from these resources.
    Prepare();
    RunAndCheck([](Job& job) {
      EXPECT_EQ(job.selection.mode, SelectionMode::WholeDocument);
      EXPECT_THAT(job.selection.pageSelections, IsEmpty());
    });
  }
}

// Wraps nothing and hands out null for both. The test uses it for its reference count.
class Wrapper final : public ComObject<IObjectWrapper> {
 public:
  HRESULT GetObject(IUnknown** object) override { return GiveValue(nullptr, object); }
  HRESULT GetOptions(IOptionTree** options) override { return GiveValue(nullptr, options); }
};

TEST_F(ConversionRun, AnswersAHostThroughTheSlotsAfterThoseOfAnOperation) {
  Prepare(OutputKind::Xlsx);
  auto& own = static_cast<IExportOperation&>(*operation);
  Atom id = 0;
  ASSERT_EQ(own.GetId(&id), S_OK);
  EXPECT_EQ(own.GetAtom(), id);
  EXPECT_EQ(id, Atoms().opExportToXlsx);
  EXPECT_EQ(std::u16string_view(own.GetDisplayName()), u"");
  EXPECT_EQ(own.GetHostCode(), 114);
  EXPECT_THAT((std::array{own.FirstHook(), own.SecondHook(), own.ThirdHook()}),
              ElementsAre(0, 1, 1));

  const auto wrapper = MakeCom<Wrapper>();
  IObjectWrapper* given = wrapper.Get();
  // QueryParamObject releases what it finds in its argument and sets it to null, so it is given a
  // reference of its own. The count goes from 1 to 2 here and back to 1 in the call.
  given->AddRef();
  EXPECT_EQ(own.QueryParamObject(host.app.Document(), &given), S_OK);
  EXPECT_EQ(given, nullptr);
  // AddRef returns the new count, which is how the test reads it. The Release below undoes this
  // one.
  EXPECT_EQ(wrapper->AddRef(), 2U) << "the object that was given is released";
  wrapper->Release();
  EXPECT_EQ(own.QueryParamObject(host.app.Document(), nullptr), E_POINTER);

  // No reference is added this time: GetParamObject just overwrites the pointer. Were it to
  // release the object, the reference that wrapper holds would be lost.
  given = wrapper.Get();
  EXPECT_EQ(own.GetParamObject(host.app.Document(), &given), S_FALSE);
  EXPECT_EQ(given, nullptr);
  EXPECT_EQ(own.GetParamObject(nullptr, &given), E_INVALIDARG);
  EXPECT_EQ(own.GetParamObject(host.app.Document(), nullptr), E_POINTER);
}

TEST_F(ConversionRun, KeepsWhatTheHostsQueueSetsOnlyWhileItHoldsAndRunsAsRunDoes) {
  Prepare();
  auto& convert = static_cast<ConvertOperation&>(*operation);
  const ComPtr<IOperationSite> site = QueryAs<IOperationSite>(operation.Get());
  ASSERT_TRUE(site);
  // The flag starts at -1, so one that was cleared to 0 differs from one that was never touched.
  EXPECT_EQ(convert.PendingFlag(), -1);
  EXPECT_EQ(site->ClearPendingFlag(), S_OK);
  EXPECT_EQ(convert.PendingFlag(), 0);

  // The context of 7 must be visible while the writer runs and be 0 again afterwards, whether the
  // run succeeds or is cancelled.
  for (const HRESULT outcome : {S_OK, kProgressCancelled}) {
    uint32_t during = 0;
    inspect = [&](Job& /*job*/) {
      during = convert.RunContext();
      return outcome;
    };
    EXPECT_EQ(site->RunWithContext(0, 7, nullptr), outcome);
    EXPECT_EQ(during, 7U);
    EXPECT_EQ(convert.RunContext(), 0U);
  }
}

TEST_F(ConversionRun, RefusesAProtectedDocumentAndAnyPartOfIt) {
  host.Open(ProtectedPdf(), "report.final.pdf");
  Prepare();
  EXPECT_EQ(Run(), kErrorNoPermission);
  // An area is converted through a document of its own, and even that may not get around the
  // protection of the source.
  Select(SelectedArea{0, {0, 0, 99, 99}});
  EXPECT_EQ(Run(), kErrorNoPermission);
  EXPECT_EQ(host.app.SaveAs(Format::Xlsx, host.folder.Path("out")), kErrorNoPermission);
  ExpectNothingWritten();
}

TEST_F(ConversionRun, ConvertsAnXfaFormOnlyAsAWhole) {
  host.Open(XfaPdf());
  Prepare();
  EXPECT_EQ(Run(), S_OK);
  // The document and the operation stay the same, so the selection alone turns success into
  // refusal.
  Select(SelectedPages{{0}});
  EXPECT_EQ(Run(), kErrorXfaNotSupported);
}

TEST_F(ConversionRun, KeepsOptionsInRangeAndLetsTheSelectionOverruleThem) {
  Prepare(OutputKind::Pptx);
  Param(u"Options.TextConvertMode").SetInt(2);
  Param(u"Options.CompressionText").SetInt(2);
  Param(u"Options.DPICommon").SetInt(2400);
  Param(u"Options.PageToImage").SetBool(kHostTrue);
  RunAndCheck([](Job& job) {
    EXPECT_EQ(job.options.textConvertMode, TextConvertMode::Images);
    EXPECT_EQ(job.options.compressionText, PictureCompression::Png);
    EXPECT_EQ(job.options.dpiCommon, 2400);
    EXPECT_TRUE(job.options.pageToImage && job.options.includeImages);
  });
  // The parameters set above still hold on this operation, yet a text selection turns pages and
  // pictures off and makes the text editable.
  Select(SelectedText{0, {{0, 2}}});
  RunAndCheck([](Job& job) {
    EXPECT_EQ(job.options.textConvertMode, TextConvertMode::Editable);
    EXPECT_FALSE(job.options.pageToImage || job.options.includeImages ||
                 job.options.includeComments);
  });
}

TEST_F(ConversionRun, FallsBackFromSeparatorsThatAreNone) {
  Prepare(OutputKind::Xlsx);
  Param(u"Options.UseRegionalDecAndThousandSep").SetBool(kHostFalse);
  // The text given for both symbols, then the decimal symbol and the thousands separator expected.
  // A comma is accepted for both. Empty text, a digit, a minus sign and two characters fall back
  // to a point and to 0, which stands for no separator.
  const std::tuple<const char16_t*, char16_t, char16_t> cases[] = {
      {u",", u',', u','}, {u"", u'.', 0}, {u"5", u'.', 0}, {u"-", u'.', 0}, {u",,", u'.', 0}};
  for (const auto& testCase : cases) {
    Param(u"Options.CustDecSymb").SetString(std::get<0>(testCase));
    Param(u"Options.CustThousandSep").SetString(std::get<0>(testCase));
    RunAndCheck([&](Job& job) {
      EXPECT_EQ(job.options.decimalSymbol, std::get<1>(testCase));
      EXPECT_EQ(job.options.thousandsSeparator, std::get<2>(testCase));
    });
  }
}

TEST_F(ConversionRun, ReadsEachSelectionInOrderAndForgetsItAfterwards) {
  TinyPdf pdf = NumberedPages(2);
  const std::string note = "<< /Subtype /Text /Rect [9 9 29 29] >>";
  const std::string form = pdf.AddForm("0 0 99 99", "0 0 9 9 re f 20 0 9 9 re f");
  // The page added becomes index 2. Its item 0 is the text and item 1 the form, which holds two
  // rectangles, and it has three annotations.
  host.Open(pdf.AddPage({.content = Text(72, 700, "Last page") + " /Fm Do",
                         .resources = "/XObject << /Fm " + form + " >>",
                         .annotations = note + note + note}));
  Prepare();
  const auto onlyPage = [](Job& job) -> PageSelection& {
    EXPECT_EQ(job.selection.pageSelections.size(), 1);
    // at throws if the list is empty, where an index would be undefined behaviour once the EXPECT
    // above has failed.
    return job.selection.pageSelections.at(0);
  };

  // Given out of order and with a duplicate: 2, 0, 2 must arrive as 0, 2.
  Select(SelectedPages{{2, 0, 2}});
  RunAndCheck([&](Job& job) {
    using testing::Field;
    EXPECT_EQ(job.sourceDocument.Get(), host.app.Document()) << "only an area makes a document";
    EXPECT_THAT(job.selection.pageSelections, ElementsAre(Field(&PageSelection::pageIndex, 0),
                                                          Field(&PageSelection::pageIndex, 2)));
  });
  // A range is a start and a count. The empty one is dropped, and 5 with 4 characters ends at 5 +
  // 4 - 1 = 8.
  Select(SelectedText{2, {{0, 0}, {5, 4}}});
  RunAndCheck([&](Job& job) {
    ASSERT_EQ(onlyPage(job).textRanges.size(), 1);
    EXPECT_EQ(onlyPage(job).textRanges[0].last, 8);
  });
  // Paths become a tree sorted by index: {0} is the text without children, and {1, 1} is the form
  // with its second rectangle.
  Select(SelectedObjects{2, {{1, 1}, {0}}});
  RunAndCheck([&](Job& job) {
    const SelectionTree& tree = onlyPage(job).selectionTree;
    ASSERT_EQ(tree.size(), 2);
    EXPECT_THAT(tree[0].children, IsEmpty());
    EXPECT_EQ(tree[1].children.at(0).index, 1);
  });
  Select(SelectedAnnots{2, {2, 0, 2}});
  RunAndCheck([&](Job& job) {
    EXPECT_THAT(onlyPage(job).annotationIndexes, ElementsAre(0, 2));
    // The text selected two runs earlier must not come back with the annotations.
    EXPECT_THAT(onlyPage(job).textRanges, IsEmpty());
  });
}

ComPtr<IPage> OnlyPage(const Job& job) {
  // Looks at the document the job converts, which for an area is a new one with a single page.
  const auto pages = AskObject(*job.sourceDocument, &IDocument::GetPages);
  EXPECT_EQ(Ask(*pages, &IPageList::GetCount), 1);
  ComPtr<IPage> page;
  pages->GetPage(0, page.Put());
  return page;
}

/// The left edges, by which the test tells them apart.
std::vector<double> AnnotationsOf(IPage& page) {
  std::vector<double> edges;
  for (uint32_t index = 0; index < Ask(page, &IPage::GetAnnotCount); ++index) {
    ComPtr<IAnnot> annot;
    page.GetAnnot(index, annot.Put());
    edges.push_back(Ask(*annot, &IAnnot::GetRect).left);
  }
  return edges;
}

TEST_F(ConversionRun, MakesADocumentOfAnAreaWithTheAnnotationsThatLieInIt) {
  host.Open(
      NumberedPages(1).AddPage({.content = Text(20, 50, "in") + Text(300, 500, "out"),
                                .annotations = "<< /Subtype /Square /Rect [94 10 104 20] >>"
                                               "<< /Subtype /Square /Rect [96 10 106 20] >>"
                                               "<< /Subtype /Highlight /Rect [99 10 199 20] >>"
                                               "<< /Subtype /Square /Rect [300 10 310 20] >>"}));
  // Format, area, characters and annotations expected. The first area has its corners swapped and
  // the second begins left of the page. With the edge at 100, the square from 94 has 6 of its 10
  // units inside and stays, while the one from 96 has 4 and goes. The highlight reaches in by 1 of
  // 100 units, which is enough for Docx but not for Pptx. Xlsx takes none.
  const std::tuple<OutputKind, RectD, uint32_t, std::vector<double>> cases[] = {
      {OutputKind::Docx, {100, 100, 0, 0}, 2, {94, 99}},
      {OutputKind::Pptx, {-50, 0, 100, 100}, 2, {94}},
      {OutputKind::Xlsx, {0, 0, 100, 100}, 2, {}},
      {OutputKind::Pptx, {0, 0, 612, 792}, 5, {94, 96, 99, 300}},
  };
  for (const auto& testCase : cases) {
    Prepare(std::get<0>(testCase));
    Select(SelectedArea{1, std::get<1>(testCase)});
    RunAndCheck([&](Job& job) {
      // The area has already become a document of its own, so the writer is told to convert all of
      // it.
      EXPECT_EQ(job.selection.mode, SelectionMode::WholeDocument);
      const ComPtr<IPage> page = OnlyPage(job);
      ComPtr<IPageText> text;
      ASSERT_EQ(page->GetText(job.contentParams.Get(), kHostTrue, text.Put()), S_OK);
      EXPECT_EQ(Ask(*text, &IPageText::GetCharCount), std::get<2>(testCase));
      EXPECT_EQ(AnnotationsOf(*page), std::get<3>(testCase));
    });
  }
}

TEST_F(ConversionRun, NeverExportsMoreThanWasSelectedWhateverFails) {
  Prepare();
  Select(SelectedArea{1, {0, 0, 100, 100}});
  // With no destination the run also asks for a file, so the faults can strike on that path as
  // well.
  SetDestination(nullptr);
  host.user.saveAs = host.folder.Path("out");
  ComPtr<IDocument> converted;
  inspect = [&](Job& job) {
    converted = job.sourceDocument;
    return S_OK;
  };
  // A run may fail or get over the fault. If it succeeds, it must have converted a document other
  // than the open one, since falling back to that would export unselected content. The file is
  // removed so that the next pass starts clean.
  const auto expectSound = [&](HRESULT result) {
    if (Failed(result)) return;
    EXPECT_NE(converted.Get(), host.app.Document());
    EXPECT_EQ(Written("out"), "<part/>");
    std::filesystem::remove(host.folder.Path("out"));
  };

  // Moves the fault one call further with each pass. The count is read again after each run,
  // because a fault can change how many calls are made, and the loop ends when nth exceeds it.
  for (uint64_t nth = 1, calls = nth; nth <= calls; ++nth) {
    const HostFault fault(nth);
    const HRESULT result = Run();
    calls = fault.Calls();
    expectSound(result);
  }
  for (uint64_t nth = 1, requests = nth; nth <= requests; ++nth) {
    std::optional<AllocationFailure> failure(nth);
    const HRESULT result = Run();
    requests = failure->Requests();
    // Ends the fault before the checks, whose own allocations could otherwise be the ones that
    // fail. The count has to be read before that.
    failure.reset();
    expectSound(result);
  }
  // No temporary file may remain from any of the runs, failed or not.
  EXPECT_THAT(host.folder.Names(), ElementsAre("report.final.pdf"));
}

}  // namespace
}  // namespace foliant::test
