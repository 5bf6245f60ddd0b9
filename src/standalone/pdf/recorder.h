#pragma once

#include <exception>
#include <optional>
#include <vector>

#include "standalone/pdf/glyph_reader.h"
#include "standalone/pdf/recording.h"
#include "standalone/pdf/tabulated_shade.h"

namespace foliant::standalone {

/// What a device call paints, or clips to.
struct Mark {
  RectD bounds;
  fz_matrix ctm = fz_identity;
  uint32_t paintFlags = paint::kFilled;
  Paint paint;
  const fz_path* path = nullptr;
  const fz_text* text = nullptr;
  const fz_image* image = nullptr;
  const fz_stroke_state* pen = nullptr;
};

/// Builds a recording from the calls that the engine makes to a device, cut into items where it is
/// told that an operator begins and ends. A mark between items becomes an item of its own.
class Recorder {
 public:
  /// `visible` bounds what has no bounds of its own, such as a shading.
  Recorder(Recording& recording, const RectD& visible, ShownCodes& codes);

  GlyphReader& Glyphs() { return glyphs_; }
  ShadeTables& Shades() { return shades_; }

  /// The item stays open, and can be filled in, until the next one begins or EndItem is called.
  Item& BeginItem(ItemKind kind);
  void EndItem();
  bool IsOpen(ItemKind kind) const { return item_ && item_->kind == kind; }

  /// The form's item is open until the engine clips to the form's box; its content follows.
  void BeginForm();
  void EndForm();
  size_t FormDepth() const { return formMarks_.size(); }

  /// Runs `body` on behalf of the engine, through which no exception may pass. A damaged operator
  /// is passed over; any other failure stops the engine and is kept for Finish.
  void Shielded(FunctionRef<void()> body) noexcept;
  /// Closes what is open, or throws what went wrong.
  void Finish();

  // What the device reports.
  void AddMark(const Mark& mark, DeviceCall call);
  void BeginClip(const Mark& mark, DeviceCall call);
  void BeginGroup(BlendMode blendMode, float alpha, DeviceCall call);
  void BeginTile(DeviceCall call);
  void BeginSoftMask(DeviceCall call);
  void ApplySoftMask();
  void EndClip();
  void EndGroupOrTile();

 private:
  enum class ScopeKind { Clip, Group, Tile, MaskDrawing, Masked };

  /// Something that the open item has begun and not ended yet.
  struct Scope {
    ScopeKind kind;
    size_t callIndex;
    /// Whether the marks in it serve a pattern or a mask, and are not the item itself.
    bool auxiliary;
    /// For a clip to the item's own outline: a pattern follows, or the clip outlasts the item.
    std::optional<Item> outline;
  };

  struct Frame {
    Item item;
    Content* content;
    size_t outerClipCount;
  };

  bool IsAuxiliary() const { return !scopes_.empty() && scopes_.back().auxiliary; }
  const Clip* CurrentClip() const { return clips_.empty() ? nullptr : clips_.back(); }

  void Spend(size_t bytes);
  void AddCall(DeviceCall call);
  void OpenScope(ScopeKind kind, bool auxiliary, DeviceCall call);
  void CloseScope();
  void ReadGlyphs(const Mark& mark);
  void PushClip(Item shape);
  void EnterForm();
  void Keep(Item item);

  Recording& recording_;
  RectD visible_;
  GlyphReader glyphs_;
  ShadeTables shades_;

  std::optional<Item> item_;
  std::vector<Scope> scopes_;
  TextRef lastText_;
  std::optional<ColorRef> patternColor_;

  std::vector<Frame> frames_;
  /// For each BeginForm, the number of frames before it.
  std::vector<size_t> formMarks_;
  std::vector<const Clip*> clips_;

  size_t spentBytes_ = 0;
  std::exception_ptr failure_;
};

}  // namespace foliant::standalone
