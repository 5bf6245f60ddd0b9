/*
 * Runs the command as a process of its own in a temporary folder and checks what its user would
 * see: the exit code, the text on both output streams and the files left behind. The fixture
 * prepares an input and an earlier output; Run starts the command there and waits for it, while
 * the tests that send signals drive CommandProcess themselves. ExpectRefusal holds the rules
 * shared by the listed failures. The exit code is 0 for success, 1 for a file that cannot be read
 * or written, 2 for a wrong call, and 128 plus the signal's number after an interruption.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>

#include "support/host/command_process.h"
#include "support/host/convert.h"
#include "support/host/font_pdfs.h"
#include "support/sample_pdfs.h"
#include "support/temp_folder.h"

namespace foliant::test {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::AnyOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;
using Words = std::vector<std::string>;

// `message` is a part of the expected error line, so an entry can leave out wording that it does
// not test.
struct Refusal {
  Words arguments;
  std::string message;
};

/// A folder with a PDF of three pages, and an earlier output that a failure must not touch.
class Command : public testing::Test {
 protected:
  Command() {
    NumberedPages(3).Save(folder.Path("in.pdf"));
    // Plain text rather than a package, so a comparison shows at once whether a run has replaced
    // it.
    folder.Write("out.docx", "earlier");
  }

  // Relative names in the arguments refer to the temporary folder.
  Outcome Run(const Words& arguments, const ProcessSetup& setup = {}) const {
    return CommandProcess(folder.Path(), arguments, setup).Wait();
  }

  void ExpectRefusal(const Refusal& refusal, int exitCode, const ProcessSetup& setup = {}) const {
    SCOPED_TRACE(testing::PrintToString(refusal.arguments));
    // Taken after the test has prepared its files. The same names after the run mean that no
    // temporary or partial output is left.
    const Words before = folder.Names();
    const Outcome outcome = Run(refusal.arguments, setup);
    EXPECT_EQ(outcome.exitCode, exitCode);
    EXPECT_THAT(outcome.errors, AllOf(StartsWith("foliant: "), HasSubstr(refusal.message)));
    // One line break means one line of error, with no usage text or progress beside it.
    EXPECT_EQ(std::ranges::count(outcome.errors, '\n'), 1);
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(folder.Read("out.docx"), "earlier");
    EXPECT_EQ(folder.Names(), before);
  }

  /// Without its spaces.
  std::string OutputText() const {
    // Reads out.docx, whichever input was converted. Without spaces, the result does not depend on
    // how the text is split into runs: "Page 1" becomes "Page1".
    std::string text =
        PackageReader(folder.Path("out.docx")).Xml("word/document.xml").Text("//w:t");
    std::erase(text, ' ');
    return text;
  }

  TempFolder folder;
};

TEST_F(Command, ConvertsTheExampleSilentlyToEachFormat) {
  // An ending in capitals must choose the format just as well, and the name stays as it was given.
  for (const char* name : {"out.docx", "out.pptx", "out.XLSX"}) {
    const Outcome outcome = Run({ExamplePdf(), name});
    ASSERT_EQ(outcome.exitCode, 0) << name << ": " << outcome.errors;
    EXPECT_EQ(outcome.output + outcome.errors, "");
    EXPECT_THAT(PackageReader(folder.Path(name)).Faults(), IsEmpty());
  }
  EXPECT_THAT(OutputText(), HasSubstr("HarvestReport"));
  // The full list shows that no other file is left. Capitals sort before small letters, which puts
  // XLSX ahead of docx.
  EXPECT_THAT(folder.Names(), ElementsAre("in.pdf", "out.XLSX", "out.docx", "out.pptx"));
}

TEST_F(Command, PassesOnOptionsAndTheSelection) {
  ASSERT_EQ(Run({ExamplePdf(), "out.docx", "--option", "IncludeLinks=false"}).exitCode, 0);
  const PackageReader package(folder.Path("out.docx"));
  // A Word package keeps the targets of its external links in this part.
  EXPECT_THAT(package.Content("word/_rels/document.xml.rels"), Not(HasSubstr("example.org")));

  // Pages come out in the order of the document, not of the request. An area need not start at its
  // lower left corner: this one starts at the upper right. Characters count from 0, so in "Page 3"
  // the three from number 3 are "e 3", which is "e3" without its space.
  const std::pair<Words, std::string> selections[] = {
      {{"--pages", "3,1-1"}, "Page1Page3"},
      {{"--area=2:612,792,0,600"}, "Page2"},
      {{"--text", "3:3,3"}, "e3"},
      {{"--objects", "2:0"}, "Page2"},
  };
  for (auto [arguments, text] : selections) {
    // After "--" nothing is read as a flag, so the names can follow whichever selection stands in
    // front.
    arguments.insert(arguments.end(), {"--", "in.pdf", "out.docx"});
    ASSERT_EQ(Run(arguments).errors, "");
    EXPECT_EQ(OutputText(), text) << arguments.front();
  }
}

TEST_F(Command, DrawsBulletsOfASymbolFaceAndKeepsLeaderedRowsWhole) {
  // Whether the document carries the face of the bullets or not.
  for (const Words& options : {Words{}, Words{"--option", "FontsEmbedMode=1"}}) {
    BulletedList({.face = "Wingdings-Regular", .code = 'l'}).Save(folder.Path("list.pdf"));
    Words arguments{"list.pdf", "out.docx"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    ASSERT_EQ(Run(arguments).errors, "");
    // The escape takes exactly four digits, so the F of "First" is not part of it.
    EXPECT_EQ(OutputText(), "\u25CFFirst\u25CFSecond");
  }
  LeaderedTable().Save(folder.Path("table.pdf"));
  ASSERT_EQ(Run({"table.pdf", "out.docx"}).errors, "");
  const XmlDocument body = PackageReader(folder.Path("out.docx")).Xml("word/document.xml");
  EXPECT_EQ(body.Count("//w:tr"), 1U);
  // Text that is a lone space is left out, and the rest is joined without a separator.
  EXPECT_EQ(body.Text("//w:tc[2]//w:t[. != ' ']"), "4.512.03.1");
}

TEST_F(Command, TakesAnyNameAndAReadOnlyInputFolder) {
  // The byte E9 by itself is not valid UTF-8, and a backslash is an ordinary character in a POSIX
  // file name. Both must pass through unchanged.
  const fs::path input = folder.Write("fixed/caf\xE9 \\ 1.pdf", NumberedPages(1).Bytes());
  // Now the command cannot create anything beside its input.
  fs::permissions(input.parent_path(), fs::perms::owner_write, fs::perm_options::remove);
  fs::create_directory(folder.Path("caf\xE9"));
  const Outcome outcome = Run({input, "caf\xE9/a\\b.docx"});
  // Given back before the ASSERT, which leaves the test when it fails: the entries of a folder
  // without write permission cannot be deleted.
  fs::permissions(input.parent_path(), fs::perms::owner_all);

  ASSERT_EQ(outcome.errors, "");
  EXPECT_THAT(PackageReader(folder.Path("caf\xE9/a\\b.docx")).Faults(), IsEmpty());
}

TEST_F(Command, ListsTheOptionsOfTheSchemaAndItsVersion) {
  const Outcome help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_THAT(help.output, AllOf(HasSubstr("IncludeImages=true"), HasSubstr("DPIText=96"),
                                 HasSubstr("CustDecSymb=."), HasSubstr("--annots PAGE:I,J,..."),
                                 Not(HasSubstr("DestFile"))));
  // MatchesRegex compares the whole output, so nothing may stand before or after this one line.
  EXPECT_THAT(Run({"--version"}).output, testing::MatchesRegex("foliant [0-9.]+\n"));
}

TEST_F(Command, RefusesAWrongCall) {
  // Through the link, the output would be the input itself under another name.
  fs::create_symlink("in.pdf", folder.Path("link.docx"));
  const Refusal refusals[] = {
      {{}, "name one PDF"},
      {{"in.pdf", "out.docx", "more.docx"}, "name one PDF"},
      {{"in.pdf", "out.odt"}, "out.odt: the name must end in"},
      {{"in.pdf", "link.docx"}, "would replace the input"},
      {{"in.pdf", "out.xlsx", "--annots", "1:0"}, "for .docx and .pptx only"},
      {{"in.pdf", "out.pptx", "--option", "DPIText=0"}, "from 72 to 2400"},
      {{"in.pdf", "out.xlsx", "--option", "CustDecSymb=5"}, "no digit or sign"},
  };
  for (const Refusal& refusal : refusals) ExpectRefusal(refusal, 2);

  // The two names are put in front of each entry, so the fault lies in the flags alone. The areas
  // try a corner off the page, a width of zero, and nan, which is neither less nor greater than a
  // bound. The count 4294967295 is the largest in 32 bits: added to 2 it would wrap to 1 and seem
  // to lie within the page's six characters.
  const Refusal flags[] = {
      {{"--fast"}, "unknown flag --fast"},
      {{"--option"}, "--option needs a value"},
      {{"--option", "IncludeLinks"}, "expected Key=Value"},
      {{"--option", "PageToImage=true"}, "unknown key; this format has FontsEmbedMode, "},
      {{"--option", "IncludeLinks=maybe"}, "expected true or false"},
      {{"--option", "FontsEmbedMode=1x"}, "expected 0, 1 or 2"},
      {{"--pages", "1", "--text", "1:0,1"}, "only one of"},
      {{"--pages", "2-4"}, "in.pdf has pages 1 to 3"},
      {{"--area", "0:0,0,9,9"}, "in.pdf has pages 1 to 3"},
      {{"--area", "1:0,0,700,100"}, "reaches from 0,0 to 612,792"},
      {{"--area", "1:5,5,5,100"}, "reaches from 0,0 to 612,792"},
      {{"--area", "1:0,0,nan,100"}, "reaches from 0,0 to 612,792"},
      {{"--text", "1:2,4294967295"}, "page 1 of in.pdf has characters 0 to 5"},
      {{"--text", "1:2"}, "expected PAGE:FIRST,COUNT"},
      {{"--objects", "2:0,1"}, "page 2 of in.pdf has objects 0 to 0"},
      {{"--annots", "1:0"}, "has no annotations"},
  };
  // A copy, as the array is const and each entry grows by the names.
  for (Refusal refusal : flags) {
    refusal.arguments.insert(refusal.arguments.begin(), {"in.pdf", "out.docx"});
    ExpectRefusal(refusal, 2);
  }
}

TEST_F(Command, NamesTheInputAndWhatIsWrongWithIt) {
  folder.Write("empty.pdf", "");
  folder.Write("damaged.pdf", "%PDF-1.7\nnothing of the kind");
  TinyPdf().Save(folder.Path("pageless.pdf"));
  LockedPdf().Save(folder.Path("locked.pdf"));
  ProtectedPdf().Save(folder.Path("protected.pdf"));
  XfaPdf().Save(folder.Path("xfa.pdf"));

  const Refusal refusals[] = {
      {{"missing.pdf", "out.docx"}, "missing.pdf: "},
      {{"empty.pdf", "out.docx"}, "empty.pdf: the file is empty"},
      {{"damaged.pdf", "out.docx"}, "damaged"},
      {{"pageless.pdf", "out.docx"}, "no pages"},
      {{"locked.pdf", "out.docx"}, "password"},
      {{"protected.pdf", "out.docx"}, "protected.pdf: The document is protected."},
      {{"xfa.pdf", "out.docx", "--pages", "1"}, "File containing XFA data"},
  };
  // The call is in order and the input is at fault, hence 1 and not 2.
  for (const Refusal& refusal : refusals) ExpectRefusal(refusal, 1);
}

TEST_F(Command, NamesAnOutputThatCannotBeWritten) {
  fs::create_directory(folder.Path("folder.docx"));
  ExpectRefusal({{"in.pdf", "folder.docx"},
                 "folder.docx: cannot be written: The item is not a regular file."},
                1);
  // Opening a pipe for writing normally blocks until a reader opens it, so the command has to
  // check the kind of file first or the run would hang.
  ASSERT_EQ(mkfifo(folder.Path("pipe.docx").c_str(), 0666), 0);
  ExpectRefusal(
      {{"in.pdf", "pipe.docx"}, "pipe.docx: cannot be written: The item is not a regular file."},
      1);
  // ExpectRefusal compares names, which would not show a regular file put in the pipe's place.
  EXPECT_TRUE(fs::is_fifo(folder.Path("pipe.docx")));
  // The folder stays writable, so a new file could be renamed over this one in spite of its mode.
  // The command must heed the mode itself.
  fs::permissions(folder.Write("kept.docx", "earlier"),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  ExpectRefusal({{"in.pdf", "kept.docx"}, "kept.docx: cannot be written: Access is denied."}, 1);
  EXPECT_EQ(folder.Read("kept.docx"), "earlier");
  ExpectRefusal({{"in.pdf", "nowhere/out.docx"},
                 "nowhere/out.docx: cannot be written: there is no folder nowhere"},
                1);
  ExpectRefusal(
      {{"in.pdf", "in.pdf/out.docx"}, "in.pdf/out.docx: cannot be written: in.pdf is not a folder"},
      1);
  // The name and the folder are good here, but the limit makes the writing itself fail.
  ExpectRefusal({{"in.pdf", "out.docx"}, "out.docx: cannot be written"}, 1,
                {.fileSizeLimit = 1000});
}

TEST_F(Command, ShowsProgressOnATerminalAndStopsWhenInterrupted) {
  // On a terminal, progress goes to the error stream; --quiet must leave it empty.
  EXPECT_EQ(Run({"in.pdf", "quiet.docx", "--quiet"}, {.onTerminal = true}).errors, "");

  // So many pages keep the conversion busy long enough for the signal to reach it.
  NumberedPages(900).Save(folder.Path("long.pdf"));
  const Words before = folder.Names();
  CommandProcess process(folder.Path(), {"long.pdf", "out.docx"}, {.onTerminal = true});
  // Waits until the conversion is under way, so the signal does not arrive during start-up.
  process.AwaitError("Page 1 of 900");
  process.Signal(SIGINT);
  const Outcome outcome = process.Wait();

  // 128 plus 2, the number of SIGINT.
  EXPECT_EQ(outcome.exitCode, 130);
  EXPECT_THAT(outcome.errors, HasSubstr("foliant: long.pdf: cancelled"));
  EXPECT_EQ(folder.Read("out.docx"), "earlier");
  EXPECT_EQ(folder.Names(), before);
}

TEST_F(Command, LeavesNoFileOfItsOwnWhenASecondSignalEndsItAtOnce) {
  NumberedPages(900).Save(folder.Path("long.pdf"));
  const Words before = folder.Names();
  CommandProcess process(folder.Path(), {"long.pdf", "out.docx"}, {.onTerminal = true});
  process.AwaitError("Page 1 of 900");
  // Two of one kind could arrive as one. Stopped, the process takes both before it can end on
  // the first, in an order of the system's.
  process.Signal(SIGSTOP);
  process.Signal(SIGTERM);
  process.Signal(SIGINT);
  process.Signal(SIGCONT);
  // 143 is 128 plus 15, the number of SIGTERM. Either signal may be the one that ends the process.
  EXPECT_THAT(process.Wait().exitCode, AnyOf(130, 143));
  EXPECT_EQ(folder.Read("out.docx"), "earlier");
  // A process that ends at once gets no later chance to tidy up, so nothing of its own may still
  // have a name in the folder by then.
  EXPECT_EQ(folder.Names(), before);
}

}  // namespace
}  // namespace foliant::test
