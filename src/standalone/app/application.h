#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shell_execute.h"
#include "standalone/app/format.h"
#include "standalone/app/host_app.h"
#include "standalone/app/menus.h"
#include "standalone/app/plugin_module.h"
#include "standalone/app/selection.h"

namespace foliant::standalone {

/// The application as its user sees it: the host with the plug-in loaded, and at most one open
/// document. A process runs one at a time, and no object of the plug-in may outlive it.
class Application {
 public:
  /// Throws PluginError.
  explicit Application(User& user, const std::filesystem::path& module = DefaultModulePath());
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  HostApp& Host() const { return *host_; }
  IPlugin& Plugin() const { return module_.Plugin(); }

  /// Closes the document and opens this one. When that fails, says why in words that can follow
  /// the file's name.
  [[nodiscard]] std::optional<std::string> Open(const std::filesystem::path& file);
  /// Null while none is open.
  IDocument* Document() const { return host_->MainFrame().document.Get(); }
  /// Nothing clears the selection.
  HRESULT Select(const std::optional<Selection>& selection);

  bool IsEnabled(std::u16string_view command) const;
  HRESULT Execute(std::u16string_view command) const;
  /// Executes the format's command for the selection or, without one, for the whole document.
  /// Both this and SaveAs measure the text in the faces that the format's package, as its stored
  /// options make it, will draw.
  HRESULT Export(Format format) const;
  /// The commands of a view, once the plug-in has placed its own.
  void Customize(CommandLayout& layout) const;
  /// A menu with these entries, once the plug-in has placed its own.
  ComPtr<MenuItem> OpenContextMenu(std::u16string_view name,
                                   const std::vector<std::u16string>& entries) const;

  /// These throw PluginError when the plug-in does not offer the format.
  IConverter& Converter(Format format) const;
  OptionTree& StoredOptions(Format format) const;
  /// Runs the format's options dialog on the stored options.
  HRESULT EditOptions(Format format) const;
  /// Converts the whole document through the converter entry. A failure leaves `file` as it was.
  HRESULT SaveAs(Format format, const std::filesystem::path& file) const;

  /// Null when nobody offers it.
  ComPtr<IOperation> CreateOperation(std::u16string_view name) const;

 private:
  void StopPlugin();
  void MeasureFontsFor(Format format) const;

  platform::ScopedShellHandler shell_;
  ComPtr<HostApp> host_;
  PluginModule module_;
};

}  // namespace foliant::standalone
