#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/commands.h"
#include "platform/stream.h"
#include "standalone/host_entry.h"

namespace foliant::standalone {

/// Nothing draws an icon, so only its size is kept.
HRESULT CreateIcon(IStream* png, IIcon** icon);
HRESULT CreateIconList(IImageList** list);

/// What a menu would show of a command.
struct CommandLooks {
  std::u16string name;
  std::u16string shortName;
  std::u16string tip;
  std::u16string category;
  std::u16string keyTip;
  std::vector<uint32_t> iconWidths;  ///< In pixels.
};

class Command final : public ComObject<ICommand> {
 public:
  Command(Atom id, ICmdHandler* handler) : id_(id), handler_(handler) {}

  std::u16string_view Id() const;
  const CommandLooks& Looks() const { return looks_; }
  ICmdHandler* Handler() const { return handler_.Get(); }

  /// As a menu would show it: the handler is asked again only after Invalidate.
  bool IsEnabled(IFrame& frame);
  void Invalidate() { stateKnown_ = false; }
  /// Whether it is enabled or not.
  HRESULT Execute(IFrame& frame);

  HRESULT GetId(Atom* id) override { return Give(id, id_); }
  HRESULT SetIcons(IImageList* icons) override;
  HRESULT SetName(const char16_t* name) override { return Keep(looks_.name, name); }
  HRESULT SetShortName(const char16_t* name) override { return Keep(looks_.shortName, name); }
  HRESULT SetTip(const char16_t* tip) override { return Keep(looks_.tip, tip); }
  HRESULT SetCategory(const char16_t* category) override { return Keep(looks_.category, category); }
  HRESULT SetKeyTip(const char16_t* keys) override { return Keep(looks_.keyTip, keys); }

 private:
  Atom id_;
  ComPtr<ICmdHandler> handler_;
  CommandLooks looks_;
  CommandState state_ = CommandState::Disabled;
  bool stateKnown_ = false;
};

class CommandManager final : public ComObject<ICommandManager, ICommandList> {
 public:
  /// In the order in which they were made.
  const std::vector<ComPtr<Command>>& All() const { return commands_; }
  /// Null when there is no such command.
  Command* Find(std::u16string_view id) const;
  void DropCommands() { commands_.clear(); }

  HRESULT GetCommands(ICommandList** commands) override;
  HRESULT Invalidate(CommandAspect aspect, Atom command) override;
  HRESULT CreateCommand(Atom id, uint32_t flags, ICmdHandler* handler, ICommand** command) override;

 private:
  std::vector<ComPtr<Command>> commands_;
};

}  // namespace foliant::standalone
