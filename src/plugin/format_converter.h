#pragma once

#include "host/converter.h"
#include "host/files.h"
#include "plugin/out_values.h"
#include "plugin/output_format.h"
#include "plugin/plugin_resources.h"

namespace foliant {

/// One format in the host's list of converters.
class FormatConverter final : public ComObject<IConverter> {
 public:
  FormatConverter(const PluginResources& resources, const OutputFormat& format)
      : resources_(resources), format_(format) {}

  HRESULT GetFlags(uint32_t* flags) override { return GiveValue(kFlags, flags); }
  HRESULT GetId(BSTR* id) override { return GiveText(format_.converterId, id); }
  HRESULT GetTypeName(BSTR* name) override { return GiveText(format_.typeName, name); }
  HRESULT GetTitle(BSTR* title) override { return GiveText(format_.title, title); }
  HRESULT GetFilter(BSTR* filter) override { return GiveText(format_.mask, filter); }
  HRESULT GetDescription(BSTR* description) override { return GetTitle(description); }
  HRESULT GetMimeType(BSTR* type) override { return GiveText(format_.mimeType, type); }

  HRESULT CreateDefaultOptions(IHostApp* caller, IOptionTree** options) override;
  HRESULT CreateOptionsDialog(IHostApp* caller, IOptionTree* options, WindowHandle owner) override;
  /// Converts into a temporary file, and has the host copy that to the destination.
  HRESULT Convert(IHostApp* caller, IDocument* document, IUnknown* destination, uint32_t flags,
                  IOptionTree* options, IProgress* progress) override;

 private:
  static constexpr uint32_t kFlags = 0x13;

  HRESULT ConvertToFile(IDocument& document, IFileItem& file, IOptionTree* options,
                        IProgress* progress) const;

  const PluginResources& resources_;
  const OutputFormat& format_;
};

}  // namespace foliant
