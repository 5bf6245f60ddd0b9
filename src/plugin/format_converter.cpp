/*
 * Serves the host's calls for one output format: it creates default options, runs the options
 * dialog and converts a document. A conversion checks permissions, runs a ConvertOperation into a
 * temporary file and then copies that file to the host's target stream. The operation gets its
 * input, options and file as parameters before it runs.
 */
#include "plugin/format_converter.h"

#include "host/host_links.h"
#include "host/operation_params.h"
#include "host/progress.h"
#include "plugin/converter_errors.h"
#include "plugin/dialogs/options_dialogs.h"
#include "plugin/document_checks.h"
#include "plugin/host_files.h"
#include "plugin/operation/convert_operation.h"
#include "plugin/option_keys.h"

namespace foliant {

HRESULT FormatConverter::CreateDefaultOptions(IHostApp* /*caller*/, IOptionTree** options) {
  // Clears the caller's pointer before any work, so that a failure below does not leave an old
  // value in it.
  RETURN_IF_FAILED(GiveValue(nullptr, options));
  return Guard([&] {
    const ComPtr<IOptionTree> tree = resources_.CreateOptionTree(format_.optionsRoot);
    return tree ? tree.CopyTo(options) : E_FAIL;
  });
}

HRESULT FormatConverter::CreateOptionsDialog(IHostApp* /*caller*/, IOptionTree* options,
                                             WindowHandle owner) {
  return Guard([&] {
    return MakeOptionsDialogHandler({resources_, format_, owner, options})->RunOptionsDialog();
  });
}

HRESULT FormatConverter::Convert(IHostApp* /*caller*/, IDocument* document, IUnknown* destination,
                                 uint32_t /*flags*/, IOptionTree* options, IProgress* progress) {
  if (!document || !destination) return E_INVALIDARG;
  return Guard([&] {
    if (!MayConvert(*document)) return kErrorNoPermission;
    const ComPtr<IConverterTarget> target = QueryAs<IConverterTarget>(destination);
    if (!target) return E_INVALIDARG;

    // The target is written only after the conversion has succeeded, so a failed run leaves it
    // untouched.
    TemporaryFile file;
    RETURN_IF_FAILED(file.Create(*document));
    RETURN_IF_FAILED(ConvertToFile(*document, *file.Item(), options, progress));
    ComPtr<IStream> package;
    RETURN_IF_FAILED(file.OpenForReading(package));
    return HostLinks::FileSysLib()->CopyStream(package.Get(), target.Get(), 0, 0, 0, nullptr);
  });
}

HRESULT FormatConverter::ConvertToFile(IDocument& document, IFileItem& file, IOptionTree* options,
                                       IProgress* progress) const {
  const auto operation = MakeCom<ConvertOperation>(resources_, format_);
  RETURN_IF_FAILED(SetOperationObject(*operation, ParamSide::Input, &document));

  const HostValuePtr params = GetOperationParam(*operation, option_key::kOptions);
  // The caller's options go in first, so the values set below win over entries with the same key.
  RETURN_IF_FAILED(TakeValues(params, GetTreeRoot(options)));
  RETURN_IF_FAILED(SetHostValueBool(GetParamChild(params, option_key::kSubProgress), false));
  RETURN_IF_FAILED(SetHostValueObject(GetParamChild(params, option_key::kProgress), progress));
  // Without its file the run would ask the user for one, and leave ours empty.
  const HRESULT named = SetHostValueObject(GetParamChild(params, option_key::kDestFile), &file);
  // A success code other than S_OK, such as S_FALSE, is also taken to mean that the file was not
  // set, and becomes E_FAIL.
  if (named != S_OK) return Failed(named) ? named : E_FAIL;
  return operation->Run(0, 0, nullptr);
}

}  // namespace foliant
