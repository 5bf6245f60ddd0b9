/*
 * Fills a single HostAtoms object from a table that pairs each field with the name to intern.
 * RegisterHostAtoms walks the table and writes each atom through a pointer to member; Atoms()
 * hands out that same object by const reference. A flag makes repeated registration a no-op until
 * ResetHostAtoms clears it, so code that reads atoms has to run after the first registration.
 */
#include "host/host_atoms.h"

#include <iterator>
#include <utility>

namespace foliant {
namespace {

// One row of the table. The member pointer denotes a field of the type and not an address, so the
// table can be constexpr and stand apart from the object that it fills.
struct NamedAtom {
  Atom HostAtoms::*atom;
  const char16_t* name;
};

// The order of the rows is free, since each names its own field. Field and string need not
// resemble each other: the Pptx, Docx and Xlsx texts end in P, W and X, and errorIntro is read
// from "pwright.convertation.Error1". Renaming a field changes nothing for the host, but changing
// a string asks for another atom.
constexpr NamedAtom kNames[] = {
    {&HostAtoms::customizePropDialogEvent, u"e.customizePropDialog"},
    {&HostAtoms::beginPropDialogEvent, u"e.beginPropDialog"},
    {&HostAtoms::beforeShowContextMenuEvent, u"e.beforeShowContextMenu"},
    {&HostAtoms::customizeCmdLayoutEvent, u"e.customizeCmdLayout"},
    {&HostAtoms::appSettingsChangedEvent, u"e.app.settingsChanged"},
    {&HostAtoms::docSelectionChangedEvent, u"e.docSelection.changed"},
    {&HostAtoms::menuContentsViewItem, u"menu.contentsView.item"},
    {&HostAtoms::menuCommentsViewItem, u"menu.commentsView.item"},
    {&HostAtoms::menuPageThumbnailsViewItem, u"menu.pageThumbnailsView.item"},
    {&HostAtoms::menuToolEditAnnots, u"menu.tool.editAnnots"},
    {&HostAtoms::menuToolEditContent, u"menu.tool.editContent"},
    {&HostAtoms::menuToolSelectText, u"menu.tool.selectText"},
    {&HostAtoms::menuSnapshot, u"menu.snapshot"},
    {&HostAtoms::cmdbarMenubar, u"cmdbar.menubar"},
    {&HostAtoms::cmdbarFile, u"cmdbar.file"},
    {&HostAtoms::cmdFile, u"cmd.file"},
    {&HostAtoms::cmdExport, u"cmd.export"},
    {&HostAtoms::cmdProps, u"cmd.props"},
    {&HostAtoms::cmdCommentsFlattenSel, u"cmd.comments.flattenSel"},
    {&HostAtoms::cmdCreateStampFromSel, u"cmd.document.createStampFromSel"},
    {&HostAtoms::cmdCreateNewDocFromSel, u"cmd.document.createNewDocFromSel"},
    {&HostAtoms::rbarConvertExport, u"rbar.convert.export"},
    {&HostAtoms::mainView, u"mainView"},
    {&HostAtoms::documentView, u"documentView"},
    {&HostAtoms::pagesView, u"pagesView"},
    {&HostAtoms::pageThumbnailsView, u"pageThumbnailsView"},
    {&HostAtoms::contentsView, u"contentsView"},
    {&HostAtoms::commentsView, u"commentsView"},
    {&HostAtoms::namePptx, u"pwright.cmd.name.P"},
    {&HostAtoms::nameShortPptx, u"pwright.cmd.nameShort.P"},
    {&HostAtoms::nameTipPptx, u"pwright.cmd.nameTip.P"},
    {&HostAtoms::nameDocx, u"pwright.cmd.name.W"},
    {&HostAtoms::nameShortDocx, u"pwright.cmd.nameShort.W"},
    {&HostAtoms::nameTipDocx, u"pwright.cmd.nameTip.W"},
    {&HostAtoms::nameXlsx, u"pwright.cmd.name.X"},
    {&HostAtoms::nameShortXlsx, u"pwright.cmd.nameShort.X"},
    {&HostAtoms::nameTipXlsx, u"pwright.cmd.nameTip.X"},
    {&HostAtoms::nameSelPptx, u"pwright.cmd.name.Sel.P"},
    {&HostAtoms::nameShortSelPptx, u"pwright.cmd.nameShort.Sel.P"},
    {&HostAtoms::nameTipSelPptx, u"pwright.cmd.nameTip.Sel.P"},
    {&HostAtoms::nameSelDocx, u"pwright.cmd.name.Sel.W"},
    {&HostAtoms::nameShortSelDocx, u"pwright.cmd.nameShort.Sel.W"},
    {&HostAtoms::nameTipSelDocx, u"pwright.cmd.nameTip.Sel.W"},
    {&HostAtoms::nameSelXlsx, u"pwright.cmd.name.Sel.X"},
    {&HostAtoms::nameShortSelXlsx, u"pwright.cmd.nameShort.Sel.X"},
    {&HostAtoms::nameTipSelXlsx, u"pwright.cmd.nameTip.Sel.X"},
    {&HostAtoms::cmdHresultInfo, u"cmd.hresultInfo"},
    {&HostAtoms::cmdPdf2pptx, u"cmd.pdf2pptx"},
    {&HostAtoms::cmdPdf2docx, u"cmd.pdf2docx"},
    {&HostAtoms::cmdPdf2xlsx, u"cmd.pdf2xlsx"},
    {&HostAtoms::cmdPdf2pptxSel, u"cmd.pdf2pptxSel"},
    {&HostAtoms::cmdPdf2docxSel, u"cmd.pdf2docxSel"},
    {&HostAtoms::cmdPdf2xlsxSel, u"cmd.pdf2xlsxSel"},
    {&HostAtoms::btnClose, u"btn.close"},
    {&HostAtoms::btnOk, u"btn.ok"},
    {&HostAtoms::btnCancel, u"btn.cancel"},
    {&HostAtoms::btnRetry, u"btn.retry"},
    {&HostAtoms::btnSaveAs, u"btn.saveAs"},
    {&HostAtoms::msgSaveDocErrorHdr, u"msg.SaveDocError.Hdr"},
    {&HostAtoms::msgSaveDocErrorText, u"msg.SaveDocError.Text"},
    {&HostAtoms::msgSaveDocErrorTextNoFName, u"msg.SaveDocError.TextNoFName"},
    {&HostAtoms::powerpointFilter, u"pwright.powerpoint.filter"},
    {&HostAtoms::wordFilter, u"pwright.word.filter"},
    {&HostAtoms::excelFilter, u"pwright.excel.filter"},
    {&HostAtoms::conversionTitle, u"pwright.convertation"},
    {&HostAtoms::noPermission, u"pwright.NoPermission"},
    {&HostAtoms::errorIntro, u"pwright.convertation.Error1"},
    {&HostAtoms::errorOutcome, u"pwright.convertation.Error2"},
    {&HostAtoms::pageNumberOf, u"PageNumberOf"},
    {&HostAtoms::convPdfPptx, u"conv.pdf.pptx"},
    {&HostAtoms::dpi, u"pwright.dpi"},
    {&HostAtoms::opExportToPptx, u"op.document.exportToPPTX"},
    {&HostAtoms::opExportToDocx, u"op.document.exportToDOCX"},
    {&HostAtoms::opExportToXlsx, u"op.document.exportToXLSX"},
    {&HostAtoms::decimalError, u"pwright.convertation.DecimalError"},
    {&HostAtoms::thousandsError, u"pwright.convertation.ThousandsError"},
    {&HostAtoms::decimalThousandsError, u"pwright.convertation.DecimalThousandsError"},
};
// Works because HostAtoms holds nothing but Atom fields, so its size is their number times
// sizeof(Atom). A field added without a row makes the right side one Atom larger and stops the
// build. Only the totals are compared, so list each field exactly once.
static_assert(std::size(kNames) * sizeof(Atom) == sizeof(HostAtoms), "every atom needs its name");

// Has static storage, so a reference from Atoms() stays valid across a reset and a new
// registration, and shows the new values.
HostAtoms atoms;
// Tells whether the table has been walked since the start or the last reset.
bool registered = false;

}  // namespace

const HostAtoms& Atoms() { return atoms; }

void RegisterHostAtoms(IHostApp& app) {
  // exchange gives the old value and sets the flag in one step: the first call sees false and goes
  // on, the second sees true and leaves without asking the host again.
  if (std::exchange(registered, true)) return;
  // The first row, for example, puts the atom of "e.customizePropDialog" into
  // atoms.customizePropDialogEvent. The parentheses are needed, because & binds tighter than .*
  // and would otherwise apply to the whole object. A failing GetAtom does not end the loop, so the
  // names after it are still interned.
  for (const auto& [atom, name] : kNames) app.GetAtom(name, kHostTrue, &(atoms.*atom));
}

// Clears the flag alone; the next registration overwrites the atoms in place.
void ResetHostAtoms() { registered = false; }

}  // namespace foliant
