/*
 * Runs the plug-in inside a host and turns what the user does into changes of the main frame and
 * calls to the plug-in. Opening and selecting fill the frame; commands then act on that frame,
 * while SaveAs and the options dialog go straight to the converter that the plug-in registered for
 * a format. Both ways of converting first set how the document's fonts are measured, from the
 * format's stored options. Stopping the plug-in comes before the host and the module are
 * destroyed.
 */
#include "standalone/app/application.h"

#include "host/progress.h"
#include "platform/staged_file.h"
#include "standalone/app/files.h"
#include "standalone/atom_table.h"
#include "standalone/pdf/document.h"
#include "standalone/pdf/open_document.h"

namespace foliant::standalone {
namespace {

PluginError NotOffered(Format format) {
  return PluginError("the plug-in does not offer " + std::string(NamesOf(format).extension));
}

/// The value of FontsEmbedMode that has a document embed no font.
constexpr int32_t kEmbedsNoFont = 1;

/// Whether text is measured in the programs of the PDF's fonts, as the options of its format say:
/// where the package carries them (a document unless it embeds none, a presentation where it embeds
/// fonts), and in a workbook, which carries none but lays out no lines that another face could
/// wrap, and so need not look for the faces that stand in for them.
bool MeasuresInFontPrograms(Format format, const OptionTree& options) {
  const auto option = [&options](std::u16string_view key) { return options.Root().Find(key); };
  switch (format) {
    case Format::Docx: {
      const OptionNode* mode = option(u"FontsEmbedMode");
      // A missing option counts as embedding, here and for presentations below; only an explicit
      // setting turns it off.
      return !mode || mode->As<int32_t>() != kEmbedsNoFont;
    }
    case Format::Pptx: {
      const OptionNode* embeds = option(u"EmbedFonts");
      return !embeds || embeds->As<bool>();
    }
    case Format::Xlsx: return true;
  }
  return true;
}

}  // namespace

// The shell handler keeps a reference to the user, who must therefore outlive the application. The
// members are built in the order of their declaration, so requests to the shell and calls to the
// host can already be answered while the plug-in starts.
Application::Application(User& user, const std::filesystem::path& module)
    : shell_([&user](const platform::ShellRequest& request) {
        user.ViewFile(FromHostPath(request.file));
        return S_OK;
      }),
      host_(MakeCom<HostApp>(user)),
      module_(module) {
  if (Failed(module_.Start(*host_))) {
    // A constructor that throws never reaches its destructor, so the cleanup has to be called by
    // hand.
    StopPlugin();
    throw PluginError(module.string() + ": the plug-in does not start");
  }
}

Application::~Application() { StopPlugin(); }

// The plug-in is stopped while the host still has everything it registered. The host then drops
// those objects while module_ still exists, since members are destroyed only after the
// destructor's body.
void Application::StopPlugin() {
  module_.Stop();
  host_->DropPluginObjects();
}

// The document

std::optional<std::string> Application::Open(const std::filesystem::path& file) {
  // The selection belongs to the old document, so it goes first, and the plug-in hears of it while
  // that document is still in the frame.
  Select(std::nullopt);
  OpenedDocument opened = OpenDocument(file);
  Frame& frame = host_->MainFrame();
  frame.file = file;
  // Null when opening failed. The old document is closed either way, and the frame already names
  // the new file.
  frame.document = std::move(opened.document);
  // Commands remember whether they are enabled, and that answer was for the previous document.
  // Each handler is asked again when next needed.
  for (const ComPtr<Command>& command : host_->Commands().All()) command->Invalidate();
  return frame.document ? std::nullopt : std::optional(opened.problem);
}

HRESULT Application::Select(const std::optional<Selection>& selection) {
  Frame& frame = host_->MainFrame();
  ComPtr<ISelection> made;
  if (selection) {
    if (!frame.document) return E_UNEXPECTED;
    // A selection that cannot be made returns here, before the frame changes, so the old one stays
    // and no event is raised.
    RETURN_IF_FAILED(MakeSelection(*frame.document, *selection, made));
  }
  frame.selection = made;
  // Raised after the frame is updated, so that a handler which looks at the frame finds the new
  // selection.
  host_->Events().Raise(u"e.docSelection.changed", static_cast<IDocumentView&>(frame), *host_);
  return S_OK;
}

// Commands

bool Application::IsEnabled(std::u16string_view command) const {
  Command* found = host_->Commands().Find(command);
  return found && found->IsEnabled(host_->MainFrame());
}

HRESULT Application::Execute(std::u16string_view command) const {
  Command* found = host_->Commands().Find(command);
  return found ? found->Execute(host_->MainFrame()) : E_INVALIDARG;
}

HRESULT Application::Export(Format format) const {
  // Must come before the command runs, as the plug-in measures text while it converts.
  MeasureFontsFor(format);
  const FormatNames& names = NamesOf(format);
  return Execute(host_->MainFrame().selection ? names.selectionCommand : names.command);
}

void Application::Customize(CommandLayout& layout) const {
  host_->Events().Raise(u"e.customizeCmdLayout", *host_, layout);
}

ComPtr<MenuItem> Application::OpenContextMenu(std::u16string_view name,
                                              const std::vector<std::u16string>& entries) const {
  ComPtr<MenuItem> menu = MakeCom<MenuItem>(name, entries);
  // The plug-in adds its entries through the temporary wrapper, which lives until the event has
  // been handled. They land in the menu that is returned.
  host_->Events().Raise(u"e.beforeShowContextMenu", *MakeCom<ContextMenu>(menu), *host_);
  return menu;
}

// Converter entries and operations

IConverter& Application::Converter(Format format) const {
  IConverter* converter = host_->ConverterEntries().Find(NamesOf(format).converter);
  if (!converter) throw NotOffered(format);
  return *converter;
}

void Application::MeasureFontsFor(Format format) const {
  if (IDocument* document = Document()) {
    // The namespace is spelled out because a plain Document means the member function inside this
    // class. Both settings are made on every call, so an export to Pptx does not leave its choice
    // behind for a later one to Docx.
    standalone::FontCatalog& fonts = standalone::Document::From(*document).File()->Fonts();
    fonts.SetCarriesPrograms(MeasuresInFontPrograms(format, StoredOptions(format)));
    // Slide readers may leave the fonts of a presentation aside, and draw every run by its name.
    fonts.SetRenamesSharedFaces(format != Format::Pptx);
  }
}

OptionTree& Application::StoredOptions(Format format) const {
  ComPtr<OptionTree> options;
  if (Failed(host_->ConverterEntries().GetOptions(*host_, NamesOf(format).converter, options))) {
    throw NotOffered(format);
  }
  return *options;
}

HRESULT Application::EditOptions(Format format) const {
  return Converter(format).CreateOptionsDialog(host_.Get(), &StoredOptions(format),
                                               host_->MainFrame().window.Handle());
}

// The converter writes to a staged file, and only the commit at the end puts that in place of the
// target. Every failure before it returns early and leaves the target alone.
HRESULT Application::SaveAs(Format format, const std::filesystem::path& file) const {
  MeasureFontsFor(format);
  platform::StagedFile staged;
  RETURN_IF_FAILED(staged.CreateNative(file));
  ComPtr<IProgress> progress;
  RETURN_IF_FAILED(host_->CreateProgress(progress.Put()));
  RETURN_IF_FAILED(Converter(format).Convert(host_.Get(), Document(),
                                             MakeConverterTarget(FromHostPath(staged.Path())).Get(),
                                             0, &StoredOptions(format), progress.Get()));
  return staged.Commit();
}

ComPtr<IOperation> Application::CreateOperation(std::u16string_view name) const {
  ComPtr<IOperation> operation;
  // The result code is not needed: a name that nobody offers leaves the pointer null, which is the
  // answer.
  host_->CreateOperation(FindAtom(name), operation.Put());
  return operation;
}

}  // namespace foliant::standalone
