/*
 * Keeps the plug-in's commands and finds them by name, and makes the icons they show. A command
 * asks its handler for its state on demand and remembers the answer until it is invalidated. Of an
 * icon only the pixel width is kept, read from the PNG header; a list of icons passes its widths
 * on to the command that takes it.
 */
#include "standalone/app/commands.h"

#include <algorithm>

#include "standalone/app/files.h"
#include "standalone/atom_table.h"

namespace foliant::standalone {
namespace {

struct Icon final : ComObject<IIcon> {
  explicit Icon(uint32_t pixels) : width(pixels) {}

  uint32_t width;
};

struct IconList final : ComObject<IImageList> {
  HRESULT Append(IIcon* image, uint32_t /*flags*/) override {
    // Accepts only icons made by CreateIcon. Null fails the cast too and is refused.
    const auto* icon = dynamic_cast<Icon*>(image);
    if (!icon) return E_INVALIDARG;
    return Serve([&] {
      widths.push_back(icon->width);
      return S_OK;
    });
  }

  std::vector<uint32_t> widths;
};

/// 0 for what is no PNG.
uint32_t PngWidth(std::string_view png) {
  using namespace std::string_view_literals;
  // Holds zero bytes, so it needs the sv suffix: a view made from a plain literal would end at the
  // first of them. The PNG signature is followed by the length and name of the header chunk, whose
  // first field is the width.
  constexpr std::string_view kUpToWidth = "\x89PNG\r\n\x1A\n\0\0\0\rIHDR"sv;
  if (!png.starts_with(kUpToWidth)) return 0;

  uint32_t width = 0;
  // The highest byte comes first: 00 00 01 00 gives 256. If the data ends before the width, the
  // result stays 0, which CreateIcon refuses.
  for (const char byte : png.substr(kUpToWidth.size(), sizeof width)) {
    width = width << 8 | static_cast<uint8_t>(byte);
  }
  return width;
}

}  // namespace

HRESULT CreateIcon(IStream* png, IIcon** icon) {
  return Serve([&] {
    std::string bytes;
    RETURN_IF_FAILED(ReadToEnd(png, bytes));
    const uint32_t width = PngWidth(bytes);
    return width == 0 ? E_INVALIDARG : MakeCom<Icon>(width).CopyTo(icon);
  });
}

HRESULT CreateIconList(IImageList** list) { return GiveNew<IconList>(list); }

std::u16string_view Command::Id() const { return AtomName(id_); }

bool Command::IsEnabled(IFrame& frame) {
  if (handler_ && !stateKnown_) {
    // Only a successful answer is remembered. After a failure the command counts as disabled, and
    // the handler is asked again next time.
    stateKnown_ = handler_->UpdateState(this, this, &frame, &state_) == S_OK;
  }
  return stateKnown_ && state_ == CommandState::Enabled;
}

HRESULT Command::Execute(IFrame& frame) {
  // Does not look at the state; a caller that cares asks IsEnabled first.
  return handler_ ? handler_->Execute(CommandReason::Invoked, this, this, &frame) : E_NOTIMPL;
}

HRESULT Command::SetIcons(IImageList* icons) {
  const auto* list = dynamic_cast<IconList*>(icons);
  return Serve([&] {
    // Null or a list of another type clears the widths.
    looks_.iconWidths = list ? list->widths : std::vector<uint32_t>();
    return S_OK;
  });
}

Command* CommandManager::Find(std::u16string_view id) const {
  const auto found =
      std::ranges::find_if(commands_, [&](const auto& command) { return command->Id() == id; });
  return found == commands_.end() ? nullptr : found->Get();
}

HRESULT CommandManager::GetCommands(ICommandList** commands) {
  return GiveObject(commands, ComPtr(this));
}

HRESULT CommandManager::Invalidate(CommandAspect /*aspect*/, Atom command) {
  Command* found = Find(AtomName(command));
  if (!found) return E_INVALIDARG;
  found->Invalidate();
  return S_OK;
}

HRESULT CommandManager::CreateCommand(Atom id, uint32_t /*flags*/, ICmdHandler* handler,
                                      ICommand** command) {
  // Refuses unnamed and duplicate commands, so Find has at most one match for a name.
  if (AtomName(id).empty() || Find(AtomName(id))) return E_INVALIDARG;
  // The manager keeps a reference of its own, so the command lives on when the caller releases the
  // one it gets.
  return GiveMade(command, [&] { return commands_.emplace_back(MakeCom<Command>(id, handler)); });
}

}  // namespace foliant::standalone
