/*
 * Declares one factory for each output format and picks between them by the kind of the format.
 * Whatever is neither Docx nor Pptx gets the Xlsx handler, so a new kind needs its own test before
 * the last return.
 */
#pragma once

#include "plugin/dialogs/options_dialog_handler.h"

namespace foliant {

ComPtr<OptionsDialogHandler> MakeDocxOptionsDialogHandler(const OptionsDialogSetup& setup);
ComPtr<OptionsDialogHandler> MakePptxOptionsDialogHandler(const OptionsDialogSetup& setup);
ComPtr<OptionsDialogHandler> MakeXlsxOptionsDialogHandler(const OptionsDialogSetup& setup);

/// The handler for the format of `setup`.
inline ComPtr<OptionsDialogHandler> MakeOptionsDialogHandler(const OptionsDialogSetup& setup) {
  if (setup.format.kind == OutputKind::Docx) return MakeDocxOptionsDialogHandler(setup);
  if (setup.format.kind == OutputKind::Pptx) return MakePptxOptionsDialogHandler(setup);
  return MakeXlsxOptionsDialogHandler(setup);
}

}  // namespace foliant
