#pragma once

// The small libraries. The core library comes from the PDF engine, and FileSysLib has its own file.

#include <optional>
#include <string>

#include "host/libraries.h"
#include "standalone/app/commands.h"
#include "standalone/app/texts.h"
#include "standalone/app/user.h"
#include "standalone/app/xml.h"

namespace foliant::standalone {

class AtomLib final : public ComObject<IAtomLib> {
 public:
  HRESULT GetAtom(const char* name, Atom* atom) override;
};

class ServicesLib final : public ComObject<IServicesLib> {
 public:
  HRESULT CreateSubProgress(IProgress* parent, double fraction, IProgress** child) override;
  HRESULT CreateOptionTree(const char* schema, uint32_t length, const char16_t* root,
                           IOptionTree** tree) override;
  HRESULT CreateTextValue(uint32_t flags, ITextValue** value) override;
  HRESULT ApplyTransform(IUnknown* transform, ITextValue* plain, ITextValue** stored) override;
  HRESULT UndoTransform(IUnknown* transform, ITextValue* stored, ITextValue** plain) override;

 private:
  /// The schema asked for last, parsed once: a module asks for several trees of the same one.
  std::string schemaText_;
  std::optional<XmlElement> schema_;
};

class UiLib final : public ComObject<IUiLib> {
 public:
  UiLib(const Texts& texts, User& user) : texts_(texts), user_(user) {}

  CommandManager& Commands() const { return *commands_; }

  HRESULT CreateImage(IStream* png, IIcon** image) override { return CreateIcon(png, image); }
  HRESULT CreateImageList(IImageList** list) override { return CreateIconList(list); }
  HRESULT CreateNumberValue(INumberValue** number) override;
  HRESULT CreateDialog(const DialogDescription* description, IDialog** dialog) override;
  HRESULT ShowMessage(const MessageDescription* description, uintptr_t first, uintptr_t second,
                      BSTR* text, int32_t* answer) override;
  HRESULT GetCommandManager(ICommandManager** manager) override;

 private:
  const Texts& texts_;
  User& user_;
  ComPtr<CommandManager> commands_ = MakeCom<CommandManager>();
};

}  // namespace foliant::standalone
