/*
 * Holds the interned form of the names that the plug-in shares with the host, so that they can be
 * compared and passed on as atoms instead of strings. One object serves all callers:
 * RegisterHostAtoms fills it through the host application, and Atoms() gives read access to it.
 */
#pragma once

#include "host/application.h"

namespace foliant {

/// The atoms of the names that the plug-in uses: events, menus, commands, text keys, operations.
struct HostAtoms {
  // A new field needs a row in the name table of host_atoms.cpp, or the build stops there. Keep
  // each field an Atom, since that check derives their number from the size of the struct.
  Atom customizePropDialogEvent = 0;
  Atom beginPropDialogEvent = 0;
  Atom beforeShowContextMenuEvent = 0;
  Atom customizeCmdLayoutEvent = 0;
  Atom appSettingsChangedEvent = 0;
  Atom docSelectionChangedEvent = 0;
  Atom menuContentsViewItem = 0;
  Atom menuCommentsViewItem = 0;
  Atom menuPageThumbnailsViewItem = 0;
  Atom menuToolEditAnnots = 0;
  Atom menuToolEditContent = 0;
  Atom menuToolSelectText = 0;
  Atom menuSnapshot = 0;
  Atom cmdbarMenubar = 0;
  Atom cmdbarFile = 0;
  Atom cmdFile = 0;
  Atom cmdExport = 0;
  Atom cmdProps = 0;
  Atom cmdCommentsFlattenSel = 0;
  Atom cmdCreateStampFromSel = 0;
  Atom cmdCreateNewDocFromSel = 0;
  Atom rbarConvertExport = 0;
  Atom mainView = 0;
  Atom documentView = 0;
  Atom pagesView = 0;
  Atom pageThumbnailsView = 0;
  Atom contentsView = 0;
  Atom commentsView = 0;
  // Keys of texts, three for each format; the commands themselves are the cmdPdf2 fields below.
  Atom namePptx = 0;
  Atom nameShortPptx = 0;
  Atom nameTipPptx = 0;
  Atom nameDocx = 0;
  Atom nameShortDocx = 0;
  Atom nameTipDocx = 0;
  Atom nameXlsx = 0;
  Atom nameShortXlsx = 0;
  Atom nameTipXlsx = 0;
  // The same nine keys for the commands whose fields end in Sel.
  Atom nameSelPptx = 0;
  Atom nameShortSelPptx = 0;
  Atom nameTipSelPptx = 0;
  Atom nameSelDocx = 0;
  Atom nameShortSelDocx = 0;
  Atom nameTipSelDocx = 0;
  Atom nameSelXlsx = 0;
  Atom nameShortSelXlsx = 0;
  Atom nameTipSelXlsx = 0;
  Atom cmdHresultInfo = 0;
  Atom cmdPdf2pptx = 0;
  Atom cmdPdf2docx = 0;
  Atom cmdPdf2xlsx = 0;
  Atom cmdPdf2pptxSel = 0;
  Atom cmdPdf2docxSel = 0;
  Atom cmdPdf2xlsxSel = 0;
  Atom btnClose = 0;
  Atom btnOk = 0;
  Atom btnCancel = 0;
  Atom btnRetry = 0;
  Atom btnSaveAs = 0;
  Atom msgSaveDocErrorHdr = 0;
  Atom msgSaveDocErrorText = 0;
  Atom msgSaveDocErrorTextNoFName = 0;
  Atom powerpointFilter = 0;
  Atom wordFilter = 0;
  Atom excelFilter = 0;
  Atom conversionTitle = 0;
  Atom noPermission = 0;
  Atom errorIntro = 0;
  Atom errorOutcome = 0;
  Atom pageNumberOf = 0;
  Atom convPdfPptx = 0;
  Atom dpi = 0;
  Atom opExportToPptx = 0;
  Atom opExportToDocx = 0;
  Atom opExportToXlsx = 0;
  Atom decimalError = 0;
  Atom thousandsError = 0;
  Atom decimalThousandsError = 0;
};

/// All 0 until RegisterHostAtoms has run.
const HostAtoms& Atoms();

/// Interns the names; does nothing more until ResetHostAtoms is called.
void RegisterHostAtoms(IHostApp& app);
// Lets the next RegisterHostAtoms ask the host again. Until then Atoms() keeps the old values and
// does not go back to 0.
void ResetHostAtoms();

}  // namespace foliant
