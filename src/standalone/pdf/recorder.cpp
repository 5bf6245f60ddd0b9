/*
 * Turns a run of drawing calls into the items, clips and nested contents of a recording. While an
 * item is open, calls collect in it together with a description of what they paint; without one, a
 * mark becomes an item of its own and a clip goes on a stack that later items point into. A form
 * opens a frame whose content takes the items until the form ends. Failures are held back until
 * Finish, which also closes the last item.
 */
#include "standalone/pdf/recorder.h"

#include <limits>
#include <stdexcept>

#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

/// Forms that show each other many times over can ask for any amount of memory.
constexpr size_t kMaxRecordedBytes = size_t{600} << 20;
/// About what a call takes with its path, and what one use of a form is charged.
constexpr size_t kBytesPerCall = 256;
/// Clips pile up without end in content that never restores its state. Deeper ones are ignored.
constexpr size_t kMaxClipDepth = 256;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
/// Gives way to any box in a union.
constexpr RectD kNoBounds{kInfinity, kInfinity, -kInfinity, -kInfinity};
/// The engine draws an image with its first row at y = 0; in the PDF that is y = 1.
constexpr Matrix kImageFlip{1, 0, 0, -1, 0, 1};

// A box without width or height is valid, as a thin line may have one. kNoBounds is not, nor is a
// box whose area is infinite or not a number.
bool IsValid(const RectD& box) {
  return box.left <= box.right && box.top <= box.bottom && std::isfinite(box.Area());
}

ItemKind KindOf(const Mark& mark) {
  if (mark.path) return ItemKind::Path;
  if (mark.text) return ItemKind::Text;
  return mark.image ? ItemKind::InlineImage : ItemKind::Shading;
}

/// An item that tells what the mark does.
Item Describe(const Mark& mark) {
  const Matrix ctm = ToMatrix(mark.ctm);
  return {.kind = KindOf(mark),
          .bounds = mark.bounds,
          .matrix = mark.image ? kImageFlip.Concat(ctm) : ctm,
          .paintFlags = mark.paintFlags,
          .fill = mark.paint,
          .stroke = mark.paint,
          .pen = StrokeRef::Keep(mark.pen),
          .path = PathRef::Keep(mark.path)};
}

/// Makes a fill or a stroke part of the item.
void Merge(Item& item, Item part) {
  if (IsValid(part.bounds)) item.bounds = item.bounds.Union(part.bounds);
  item.matrix = part.matrix;
  item.paintFlags |= part.paintFlags;
  if (part.path) item.path = std::move(part.path);
  if (part.paintFlags & paint::kFilled) item.fill = part.fill;
  if (part.paintFlags & paint::kStroked) {
    item.stroke = part.stroke;
    item.pen = std::move(part.pen);
  }
}

template <auto function>
void CallPlain(fz_device* device) {
  Call(function, device);
}

}  // namespace

// The recording must already have its first content, which takes the items that are in no form.
Recorder::Recorder(Recording& recording, const RectD& visible, ShownCodes& codes)
    : recording_(recording), visible_(visible), glyphs_(codes) {
  frames_.push_back({{}, &recording.contents.front(), 0});
}

Item& Recorder::BeginItem(ItemKind kind) {
  // Comes first, since ending an item can push clips that the new one must get from CurrentClip.
  EndItem();
  return item_.emplace(Item{.kind = kind, .bounds = kNoBounds, .clip = CurrentClip()});
}

void Recorder::EndItem() {
  if (!item_) return;
  std::vector<std::optional<Item>> lastingClips;
  while (!scopes_.empty()) {
    Scope& scope = scopes_.back();
    // Taking the outline keeps CloseScope from painting it: a clip still open here was not the
    // edge of a pattern but outlasts the item.
    if (scope.kind == ScopeKind::Clip) lastingClips.push_back(std::exchange(scope.outline, {}));
    // The opening call is the last one, so nothing was drawn inside and it is dropped instead of
    // closed. With 5 calls, that is a scope opened at index 4.
    if (scope.callIndex + 1 == item_->calls.size()) {
      item_->calls.pop_back();
      scopes_.pop_back();
    } else {
      CloseScope();
    }
  }
  // A form still open here was never entered and has no content; entered ones are kept by EndForm.
  if (item_->kind != ItemKind::Form) Keep(std::move(*item_));
  item_.reset();
  lastText_ = {};
  glyphs_.DropExpected();

  // The scopes were emptied from the inside out, so this goes backwards to push the outer clips
  // first. One without an outline repeats the current clip, so that its later EndClip has
  // something to pop.
  for (auto clip = lastingClips.rbegin(); clip != lastingClips.rend(); ++clip) {
    if (*clip) {
      PushClip(std::move(**clip));
    } else {
      clips_.push_back(CurrentClip());
    }
  }
}

void Recorder::Keep(Item item) {
  if (item.calls.empty() && item.glyphs.empty() && !item.form) return;
  for (const RecordedGlyph& glyph : item.glyphs) {
    const Matrix& matrix = glyph.input.matrix;
    item.bounds = item.bounds.Including(PointD{matrix.e, matrix.f});
  }
  // The innermost clip is enough, as PushClip has already cut its bounds to those outside it.
  if (item.clip) item.bounds = item.bounds.Intersection(item.clip->shape.bounds);
  if (item.kind == ItemKind::Shading || item.kind == ItemKind::Form) {
    item.bounds = item.bounds.Intersection(visible_);
  }
  if (!IsValid(item.bounds)) return;

  Spend(sizeof(Item) + item.glyphs.size() * sizeof(RecordedGlyph));
  Content& content = *frames_.back().content;
  content.bounds = content.items.empty() ? item.bounds : content.bounds.Union(item.bounds);
  content.items.push_back(std::move(item));
}

void Recorder::BeginForm() {
  BeginItem(ItemKind::Form);
  // Lets EndForm tell whether the form was entered: EnterForm adds a frame beyond this count.
  formMarks_.push_back(frames_.size());
  Spend(kBytesPerCall);
}

void Recorder::EnterForm() {
  Content& content = recording_.contents.emplace_back();
  content.index = static_cast<uint32_t>(recording_.contents.size() - 1);

  // The opening calls are set aside so that closing the scopes writes into an empty list. That
  // list becomes the content's closing calls, and the item gets its opening calls back.
  std::vector<DeviceCall> openingCalls = std::exchange(item_->calls, {});
  while (!scopes_.empty()) CloseScope();
  content.closingCalls = std::exchange(item_->calls, std::move(openingCalls));

  frames_.push_back({std::move(*item_), &content, clips_.size()});
  item_.reset();
}

void Recorder::EndForm() {
  // Must run before the frame is taken off, so that the last inner item still lands in the form's
  // content.
  EndItem();
  const size_t outerFrameCount = formMarks_.back();
  formMarks_.pop_back();
  if (frames_.size() == outerFrameCount) return;

  Frame frame = std::move(frames_.back());
  frames_.pop_back();
  // Drops the clips that the form's content left open, which must not cut what follows the form.
  clips_.resize(frame.outerClipCount);
  if (frame.content->items.empty()) return;
  frame.item.form = frame.content;
  frame.item.bounds = frame.content->bounds;
  Keep(std::move(frame.item));
}

// Keeps the first exception for Finish and asks the engine to stop. Calls that still arrive after
// it do nothing.
void Recorder::Shielded(FunctionRef<void()> body) noexcept {
  if (failure_) return;
  try {
    ThrowIfCancelled();
    Attempt(body);
  } catch (...) {
    failure_ = std::current_exception();
    EngineCookie().abort = 1;
  }
}

void Recorder::Finish() {
  // Comes before the rethrow, so that the abort flag does not stay set after a failure.
  ResetEngineCookie();
  if (failure_) std::rethrow_exception(failure_);
  ThrowIfCancelled();
  EndItem();
}

void Recorder::AddMark(const Mark& mark, DeviceCall call) {
  const bool isLoose = !item_;
  if (isLoose) BeginItem(KindOf(mark));
  if (call) AddCall(std::move(call));
  // An auxiliary mark, such as one inside a pattern, is recorded as a call but does not describe
  // the item. Only the first one's colour is noted, for CloseScope.
  if (!IsAuxiliary()) {
    ReadGlyphs(mark);
    Merge(*item_, Describe(mark));
  } else if (!patternColor_) {
    patternColor_ = mark.paint.color;
  }
  if (isLoose) EndItem();
}

void Recorder::ReadGlyphs(const Mark& mark) {
  // Text that is filled and then stroked arrives twice, but its glyphs are read once. EndItem
  // forgets the text, so that another item can read it again.
  if (!mark.text || mark.text == lastText_.Get()) return;
  lastText_ = TextRef::Keep(mark.text);
  glyphs_.Read(*mark.text, mark.ctm, item_->glyphs);
}

void Recorder::BeginClip(const Mark& mark, DeviceCall call) {
  if (IsAuxiliary()) return OpenScope(ScopeKind::Clip, true, std::move(call));
  const bool isImageMask = item_ && item_->image && item_->image->mask;
  // Not auxiliary, since what is drawn through the mask is the item's own image.
  if (isImageMask) return OpenScope(ScopeKind::Masked, false, std::move(call));

  Item outline = Describe(mark);
  // A copy, because the call itself goes to the scope below, while the outline needs its own if it
  // outlasts the item.
  outline.calls.push_back(call);
  if (IsOpen(ItemKind::Form)) EnterForm();
  // EnterForm has closed the form's item, so a clip at the start of a form also ends up on the
  // stack.
  if (!item_) return PushClip(std::move(outline));

  ReadGlyphs(mark);
  OpenScope(ScopeKind::Clip, true, std::move(call));
  scopes_.back().outline = std::move(outline);
  patternColor_.reset();
}

void Recorder::PushClip(Item shape) {
  const Clip* outer = CurrentClip();
  // The outer clip is pushed again rather than nothing, so that pushes and pops stay paired.
  if (outer && outer->depth >= kMaxClipDepth) return clips_.push_back(outer);
  shape.clip = outer;
  if (outer) shape.bounds = shape.bounds.Intersection(outer->shape.bounds);
  Spend(sizeof(Clip) + kBytesPerCall);
  recording_.clips.push_back({std::move(shape), outer ? outer->depth + 1 : 1});
  // Items and inner clips keep this pointer, so the recording's clips must not move when more are
  // added.
  clips_.push_back(&recording_.clips.back());
}

void Recorder::BeginGroup(BlendMode blendMode, float alpha, DeviceCall call) {
  if (!item_) return;
  if (!IsAuxiliary()) {
    if (blendMode != BlendMode::Normal) item_->blendMode = blendMode;
    if (IsOpen(ItemKind::Form)) item_->fill.alpha = item_->stroke.alpha = alpha;
  }
  OpenScope(ScopeKind::Group, IsAuxiliary(), std::move(call));
}

void Recorder::BeginTile(DeviceCall call) {
  if (item_) OpenScope(ScopeKind::Tile, true, std::move(call));
}

void Recorder::BeginSoftMask(DeviceCall call) {
  if (!item_) return;
  if (!IsAuxiliary()) item_->softMasked = true;
  OpenScope(ScopeKind::MaskDrawing, true, std::move(call));
}

void Recorder::ApplySoftMask() {
  // The clip that ends the mask's effect will pop one entry, so one is pushed here that changes
  // nothing.
  if (!item_) return clips_.push_back(CurrentClip());
  if (scopes_.empty() || scopes_.back().kind != ScopeKind::MaskDrawing) return;
  scopes_.pop_back();
  // Asked between the pop and the push, so that it tells of the state around the mask; the mask's
  // drawing is auxiliary, but what it masks need not be.
  const bool auxiliary = IsAuxiliary();
  // Index 0 never matches the test in EndItem, as the calls hold at least the mask's start and end
  // by then. The scope is thus closed with a pop.
  scopes_.push_back({ScopeKind::Masked, 0, auxiliary});
  AddCall(CallPlain<fz_end_mask>);
}

void Recorder::EndClip() {
  if (!scopes_.empty()) return CloseScope();
  // Pops without a matching clip stop at the count the form was entered with, and so leave the
  // outer clips alone.
  if (clips_.size() > frames_.back().outerClipCount) clips_.pop_back();
}

void Recorder::EndGroupOrTile() {
  if (!scopes_.empty()) CloseScope();
}

void Recorder::OpenScope(ScopeKind kind, bool auxiliary, DeviceCall call) {
  scopes_.push_back({kind, item_->calls.size(), auxiliary});
  AddCall(std::move(call));
}

void Recorder::CloseScope() {
  Scope scope = std::move(scopes_.back());
  scopes_.pop_back();
  switch (scope.kind) {
    case ScopeKind::Group: return AddCall(CallPlain<fz_end_group>);
    case ScopeKind::Tile: return AddCall(CallPlain<fz_end_tile>);
    // A mask never applied must be ended before its clip can be popped, hence the break instead of
    // a return.
    case ScopeKind::MaskDrawing: AddCall(CallPlain<fz_end_mask>); break;
    case ScopeKind::Clip:
    case ScopeKind::Masked: break;
  }
  AddCall(CallPlain<fz_pop_clip>);
  // The clip was filled with what was drawn inside it, so its outline counts as painted, in the
  // first colour seen there or else 0.
  if (scope.outline) {
    scope.outline->fill = scope.outline->stroke = {patternColor_.value_or(0), 1, true};
    Merge(*item_, std::move(*scope.outline));
  }
}

void Recorder::AddCall(DeviceCall call) {
  Spend(kBytesPerCall);
  item_->calls.push_back(std::move(call));
}

void Recorder::Spend(size_t bytes) {
  // Nothing is given back for calls or items dropped later. The limit of 629,145,600 bytes allows
  // 2,457,600 calls at 256 each.
  spentBytes_ += bytes;
  if (spentBytes_ > kMaxRecordedBytes) throw std::length_error("the page draws too much");
}

}  // namespace foliant::standalone
