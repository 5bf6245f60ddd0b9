/*
 * Drives the export commands through the standalone host, from their enabled state over the run to
 * the menus, ribbons and context menus that list them. The host records messages, save requests
 * and viewed files in host.user, and the tests read them after a command has returned. The lists
 * of command names below serve both as the question and as the expected answer, so their order
 * counts.
 */
#include "plugin/converter_errors.h"
#include "plugin/plugin_fixture.h"
#include "standalone/app/menus.h"

namespace foliant::test {
namespace {

using standalone::CommandLayout;
using standalone::LayoutStyle;
using testing::ElementsAre;
using testing::IsEmpty;

const Names kDocumentCommands{u"cmd.pdf2docx", u"cmd.pdf2xlsx", u"cmd.pdf2pptx"};
const Names kSelectionCommands{u"cmd.pdf2docxSel", u"cmd.pdf2xlsxSel", u"cmd.pdf2pptxSel"};
// Annotations have no spreadsheet command, so this list is one shorter than that for other
// selections.
const Names kAnnotationCommands{u"cmd.pdf2docxSel", u"cmd.pdf2pptxSel"};

// Takes the list by value and erases what the host disables, keeping the order. The result equals
// the argument when all are enabled and is empty when none is.
Names Enabled(const TestHost& host, Names commands) {
  std::erase_if(commands, [&](const auto& command) { return !host.app.IsEnabled(command); });
  return commands;
}

TEST(Commands, ComeWithTextsAndIcons) {
  const TestHost host;
  const auto& manager = host.app.Host().Commands();
  // Three commands for the document and three for a selection.
  ASSERT_EQ(manager.All().size(), 6);
  for (const auto& command : manager.All()) {
    EXPECT_THAT(command->Looks().iconWidths, ElementsAre(16, 24, 32, 48, 64, 72));
    EXPECT_EQ(command->Looks().category, u"cmdCtg.document");
    EXPECT_TRUE(command->Looks().tip.starts_with(u"Export a"));
  }
  EXPECT_EQ(manager.Find(u"cmd.pdf2docx")->Looks().keyTip, u"WO");
  const auto& selection = manager.Find(u"cmd.pdf2xlsxSel")->Looks();
  EXPECT_EQ(selection.name, u"Export selection to Microsoft Excel...");
  EXPECT_EQ(selection.shortName, u"To MS-Excel...");
  EXPECT_EQ(selection.keyTip, u"");
}

TEST(Commands, FollowTheDocumentAndItsSelection) {
  TestHost host;
  EXPECT_THAT(Enabled(host, kDocumentCommands), IsEmpty());

  host.Open(TinyPdf().AddPage({.content = Text(72, 700, "Hello"),
                               .annotations = "<< /Subtype /Text /Rect [9 9 29 29] >>"}));
  EXPECT_EQ(Enabled(host, kDocumentCommands), kDocumentCommands);
  // Pairs a selection with the commands it should enable. A list of no pages counts like no
  // selection, and annotations leave out the spreadsheet.
  const std::pair<std::optional<standalone::Selection>, Names> cases[] = {
      {std::nullopt, {}},
      {SelectedPages{{0}}, kSelectionCommands},
      {SelectedPages{}, {}},
      {SelectedArea{0, {0, 0, 99, 99}}, kSelectionCommands},
      {SelectedAnnots{0, {0}}, kAnnotationCommands},
      {SelectedText{0, {{0, 2}}}, kSelectionCommands},
      {SelectedObjects{0, {{0}}}, kSelectionCommands},
  };
  // One host goes through all cases, so the empty page list, which follows a valid one, also shows
  // that commands are disabled again.
  for (const auto& [selection, enabled] : cases) {
    ASSERT_EQ(host.app.Select(selection), S_OK);
    EXPECT_EQ(Enabled(host, kSelectionCommands), enabled);
  }
}

TEST(Commands, RefuseAProtectedDocument) {
  TestHost host(ProtectedPdf());
  EXPECT_THAT(Enabled(host, kDocumentCommands), IsEmpty());
  // The refusal comes before the save dialog, so no save request is recorded, and the result is
  // that of a cancelled command although a warning was shown.
  EXPECT_EQ(host.Export(Format::Docx), kUserCancelled);
  ASSERT_EQ(host.user.messages.size(), 1);
  EXPECT_TRUE(host.user.messages[0].text.starts_with(u"The document is protected."));
  EXPECT_EQ(host.user.messages[0].style, MessageStyle::Warning);
  EXPECT_THAT(host.user.saveRequests, IsEmpty());
}

TEST(Commands, ExplainAFailedRun) {
  TestHost host(XfaPdf());
  ASSERT_EQ(host.app.Select(SelectedPages{{0}}), S_OK);
  // An XFA document rules out the selection commands at once, while those for the whole document
  // stay enabled and fail when they run.
  EXPECT_EQ(Enabled(host, kDocumentCommands), kDocumentCommands);
  EXPECT_THAT(Enabled(host, kSelectionCommands), IsEmpty());

  EXPECT_EQ(host.Export(Format::Pptx), kErrorXfaNotSupported);
  ASSERT_EQ(host.user.messages.size(), 1);
  EXPECT_EQ(host.user.messages[0].caption, u"Converting PDF document");
  EXPECT_EQ(host.user.messages[0].text,
            u"A critical error occurred during document conversion:\n\n"
            u"Error [Converters]: File containing XFA data are not supported by this operation.\n\n"
            u"The result file cannot be saved.");
}

TEST(Commands, EndQuietlyWhenThereIsNothingToDo) {
  TestHost host(NumberedPages(1));
  // Without a selection the command succeeds and does nothing; it does not even ask for a file.
  EXPECT_EQ(host.app.Execute(u"cmd.pdf2docxSel"), S_OK);
  EXPECT_THAT(host.user.saveRequests, IsEmpty());

  EXPECT_EQ(host.app.Execute(u"cmd.pdf2docx"), S_OK) << "the save dialog is dismissed";
  // A folder cannot be written as a file, so the user is asked again. No further answer is set,
  // which ends the run as cancelled and without a message.
  host.user.saveAs = host.folder.Path();
  EXPECT_EQ(host.app.Execute(u"cmd.pdf2docx"), kUserCancelled) << "the user gives up on a folder";

  EXPECT_THAT(host.user.messages, IsEmpty());
  EXPECT_THAT(host.user.viewed, IsEmpty());
  EXPECT_THAT(host.folder.Names(), ElementsAre("input.pdf"));
}

TEST(Menus, ListTheCommandsOnceUnderExport) {
  const TestHost host;
  CommandLayout menus(LayoutStyle::Menus);
  // Customizing the same layout twice must not list the commands twice, which comparing the whole
  // entry list would reveal.
  host.app.Customize(menus);
  host.app.Customize(menus);
  EXPECT_EQ(menus.Bar(u"cmdbar.menubar")->Find(u"cmd.file")->Find(u"cmd.export")->Entries(),
            kDocumentCommands);
  EXPECT_EQ(menus.Bar(u"cmdbar.file")->Find(u"cmd.export")->Entries(), kDocumentCommands);

  CommandLayout ribbon(LayoutStyle::Ribbon);
  host.app.Customize(ribbon);
  EXPECT_EQ(ribbon.ApplicationMenu().Find(u"cmd.export")->Entries(), kDocumentCommands);
  EXPECT_EQ(ribbon.Bar(u"rbar.convert.export")->Entries(), kDocumentCommands);

  // A ribbon layout made with this second argument gets no export entries, unlike the one above.
  CommandLayout other(LayoutStyle::Ribbon, u"pagesView");
  host.app.Customize(other);
  EXPECT_THAT(other.Bar(u"rbar.convert.export")->Entries(), IsEmpty());
}

TEST(ContextMenus, OfferTheFormatsThatSuitTheirSubject) {
  const TestHost host;
  // Gives the entries below the export entry, or an empty list if the menu has none, so the two
  // cases look alike to the caller.
  const auto offered = [&](std::u16string_view menu, const Names& entries) {
    const auto entry = host.app.OpenContextMenu(menu, entries)->Find(u"cmd.export");
    return entry ? entry->Entries() : Names();
  };
  EXPECT_EQ(offered(u"menu.tool.selectText", {}), kSelectionCommands);
  EXPECT_EQ(offered(u"menu.commentsView.item", {u"cmd.export"}), kAnnotationCommands);
  // The same menu name gives different answers here and in the next line, so the entries decide
  // when the name says nothing.
  EXPECT_EQ(offered(u"menu.other", {u"cmd.comments.flattenSel"}), kAnnotationCommands);
  EXPECT_THAT(offered(u"menu.other", {u"cmd.props"}), IsEmpty());
}

TEST(ContextMenus, GetAnExportEntryBetweenSeparators) {
  const TestHost host;
  const std::u16string newDoc = u"cmd.document.createNewDocFromSel";
  const std::u16string stamp = u"cmd.document.createStampFromSel";
  const std::u16string entry = u"cmd.export";
  // Entries before and after. The export entry goes behind the first of the two "FromSel"
  // commands, in front of cmd.props, or else behind the first entry. A separator that already
  // stands before it is used and not doubled, as in the third case, and a menu that has the entry
  // stays as it is.
  const std::pair<Names, Names> cases[] = {
      {{newDoc, stamp}, {newDoc, u"-", entry, u"-", stamp}},
      {{stamp, u"a", u"-"}, {stamp, u"-", entry, u"a", u"-"}},
      {{u"-", u"cmd.props", u"a"}, {u"-", entry, u"-", u"cmd.props", u"a"}},
      {{u"a", u"b"}, {u"a", u"-", entry, u"-", u"b"}},
      {{entry, u"a"}, {entry, u"a"}},
  };
  for (const auto& [before, after] : cases) {
    EXPECT_EQ(host.app.OpenContextMenu(u"menu.snapshot", before)->Entries(), after);
  }
}

}  // namespace
}  // namespace foliant::test
