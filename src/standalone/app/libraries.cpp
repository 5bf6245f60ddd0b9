#include "standalone/app/libraries.h"

#include "platform/unicode.h"
#include "standalone/app/dialog.h"
#include "standalone/app/option_tree.h"
#include "standalone/app/progress.h"
#include "standalone/atom_table.h"

namespace foliant::standalone {

HRESULT AtomLib::GetAtom(const char* name, Atom* atom) {
  if (!name) return E_INVALIDARG;
  return Guard([&] { return Give(atom, InternAtom(platform::ToUtf16(name))); });
}

HRESULT ServicesLib::CreateSubProgress(IProgress* parent, double fraction, IProgress** child) {
  return parent ? GiveNew<SubProgress>(child, *parent, fraction) : E_INVALIDARG;
}

HRESULT ServicesLib::CreateOptionTree(const char* schema, uint32_t length, const char16_t* root,
                                      IOptionTree** tree) {
  if (!schema) return E_INVALIDARG;
  RETURN_IF_FAILED(GiveMade(tree, [&] {
    const std::string_view text(schema, length);
    if (text != schemaText_) {
      schema_.reset();
      schemaText_.clear();
      schema_ = ParseXml(text);
      schemaText_ = text;
    }
    return schema_ ? OptionTree::FromSchema(*schema_, TextOf(root)) : nullptr;
  }));
  return *tree ? S_OK : E_INVALIDARG;
}

HRESULT UiLib::CreateNumberValue(INumberValue** number) { return GiveNew<NumberValue>(number); }

HRESULT UiLib::CreateDialog(const DialogDescription* description, IDialog** dialog) {
  return description ? Dialog::Create(*description, texts_, user_, dialog) : E_INVALIDARG;
}

// The description holds nothing that could be read out, so the box counts as dismissed.
HRESULT UiLib::ShowMessage(const MessageDescription* description, uintptr_t /*first*/,
                           uintptr_t /*second*/, BSTR* text, int32_t* answer) {
  if (!description) return E_INVALIDARG;
  if (text) *text = nullptr;
  return Give(answer, static_cast<int32_t>(PromptAnswer::Cancel));
}

HRESULT UiLib::GetCommandManager(ICommandManager** manager) {
  return GiveObject(manager, commands_);
}

}  // namespace foliant::standalone
