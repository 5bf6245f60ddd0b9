/*
 * Runs a page's or other source's content through MuPDF's interpreter with chosen operators
 * wrapped, so that a Recording receives separate items along with the ids of the fonts and images
 * they use. A wrapped operator lands in Hook, which finds the one live Interpreter through
 * current_ and gives the engine's own operation to a handler. Painting handlers open an item in
 * recorder_ and then run the operation, whose device calls fill that item. Meanwhile resources_
 * and text_ shadow state that the engine keeps to itself, and follow q, Q and forms. Record drives
 * it all, and repeats a run into a fresh Recording after removing resources that made a stream
 * fail.
 */
#include "standalone/pdf/interpreter.h"

#include "standalone/pdf/engine_geometry.h"
#include "standalone/pdf/recording_device.h"
#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

using Operation = FunctionRef<void()>;

/// Deeper forms are left out. The engine's stack of error handlers would not last much longer.
constexpr size_t kMaxFormDepth = 48;
/// From this text rendering mode on, the glyphs are added to the clip.
constexpr int kFirstClippingTextMode = 4;

/// The engine's interpreter with hooks on the operators, for what a device cannot see: where an
/// item begins and ends, and which of the PDF's fonts, images and forms it uses.
class Interpreter {
 public:
  Interpreter(PdfFile& file, Recording& recording, const ContentSource& source);
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;
  ~Interpreter() { current_ = nullptr; }

  /// Gives the resources of each content stream that the engine gave up on.
  std::vector<ObjectRef> Run();

 private:
  /// The part of the graphics state that the engine does not show.
  struct TextState {
    // Null until a Tf has fully succeeded; Expect queues no glyphs while it is null.
    pdf_font_desc* font = nullptr;
    pdf_obj* fontDictionary = nullptr;
    ResourceId fontId = kNoResource;
    int mode = 0;
  };

  template <auto slot, auto handler, typename... Arguments>
  static void Hook(fz_context* context, pdf_processor* processor, Arguments... arguments);
  template <auto handler, auto... slots>
  void Install();

  void PaintItem(Operation operation);
  void FinishText();
  pdf_obj* FindResource(const char* category, const char* name) const;
  void Expect(std::string_view bytes);
  void ShowExpected(Operation operation);

  // The handlers. Each gets the engine's own operation and the operands.
  void OnPath(Operation operation);
  void OnShading(Operation operation, const char* name, fz_shade* shade);
  void OnInlineImage(Operation operation, fz_image* image, const char* colorSpace);
  void OnImage(Operation operation, const char* name, fz_image* image);
  void OnForm(Operation operation, const char* name, pdf_obj* form, pdf_obj* pageResources);
  void OnString(Operation operation, char* bytes, size_t length);
  void OnSpacedString(Operation operation, float wordSpace, float charSpace, char* bytes,
                      size_t length);
  void OnStrings(Operation operation, pdf_obj* array);
  void OnFont(Operation operation, const char* name, pdf_font_desc* font, float size);
  void OnTextMode(Operation operation, int mode);
  void OnEndText(Operation operation);
  void OnSave(Operation operation);
  void OnRestore(Operation operation);
  void OnBeginMark(Operation operation, const char* tag);
  void OnBeginMarkWith(Operation operation, const char* tag, pdf_obj* raw, pdf_obj* properties);
  void OnEndMark(Operation operation);

  /// The engine's processor has no room for a pointer back. One content is read at a time.
  static inline Interpreter* current_ = nullptr;

  PdfFile& file_;
  const ContentSource& source_;
  Recorder recorder_;
  DeviceRef device_;
  ProcessorRef processor_;
  // A copy of the function table from before the hooks went in. It must be declared after
  // processor_, as members are initialized in that order, and the copy is the only way back to the
  // engine's own operators.
  pdf_processor unhooked_;

  /// While an item is painted, operators belong to its pattern or its soft mask.
  bool painting_ = false;
  // Borrowed, and swapped by OnForm, so that a name is looked up in the stream that uses it.
  pdf_obj* resources_;
  TextState text_;
  // Grows with q and shrinks with Q, within the current form only.
  std::vector<TextState> savedText_;
  // Holds references of its own, as Record reads the dictionaries after the run is over.
  std::vector<ObjectRef> failedResources_;
};

// Each slot gets its own instantiation, which is how a plain function pointer knows the original
// operator to call. `operation` refers to the arguments on this stack frame, so a handler must run
// it before returning and never store it. While an item is painted or a Form item is open, the
// operator goes straight to the engine and no handler sees it.
template <auto slot, auto handler, typename... Arguments>
void Interpreter::Hook(fz_context* /*context*/, pdf_processor* processor, Arguments... arguments) {
  Interpreter& self = *current_;
  const auto operation = [&] {
    if (self.unhooked_.*slot) Call(self.unhooked_.*slot, processor, arguments...);
  };
  self.recorder_.Shielded([&] {
    if (self.painting_ || self.recorder_.IsOpen(ItemKind::Form)) return operation();
    // The engine clears a device's callbacks when it disables the device after an error. Without
    // the revival, one failed item would silence all that follow it.
    if (!self.device_->fill_path) ReviveRecordingDevice(*self.device_);
    (self.*handler)(operation, arguments...);
  });
}

template <auto handler, auto... slots>
void Interpreter::Install() {
  ((processor_.Get()->*slots = Hook<slots, handler>), ...);
}

Interpreter::Interpreter(PdfFile& file, Recording& recording, const ContentSource& source)
    : file_(file),
      source_(source),
      recorder_(recording, source.visible, file.Codes()),
      device_(MakeRecordingDevice(recorder_)),
      processor_(Call(pdf_new_run_processor, device_.Get(), ToEngine(source.matrix), "View",
                      nullptr, DefaultSpacesRef(Call(fz_new_default_colorspaces)).Get(),
                      &EngineCookie())),
      unhooked_(*processor_),
      resources_(source.resources) {
  using P = pdf_processor;
  Install<&Interpreter::OnPath, &P::op_S, &P::op_s, &P::op_F, &P::op_f, &P::op_fstar, &P::op_B,
          &P::op_Bstar, &P::op_b, &P::op_bstar, &P::op_n>();
  Install<&Interpreter::OnShading, &P::op_sh>();
  Install<&Interpreter::OnInlineImage, &P::op_BI>();
  Install<&Interpreter::OnImage, &P::op_Do_image>();
  Install<&Interpreter::OnForm, &P::op_Do_form>();
  Install<&Interpreter::OnString, &P::op_Tj, &P::op_squote>();
  Install<&Interpreter::OnSpacedString, &P::op_dquote>();
  Install<&Interpreter::OnStrings, &P::op_TJ>();
  Install<&Interpreter::OnFont, &P::op_Tf>();
  Install<&Interpreter::OnTextMode, &P::op_Tr>();
  Install<&Interpreter::OnEndText, &P::op_ET>();
  Install<&Interpreter::OnSave, &P::op_q>();
  Install<&Interpreter::OnRestore, &P::op_Q>();
  Install<&Interpreter::OnBeginMark, &P::op_BMC>();
  Install<&Interpreter::OnBeginMarkWith, &P::op_BDC>();
  Install<&Interpreter::OnEndMark, &P::op_EMC>();
  // Last, when the hooks and the state that they reach through it are complete.
  current_ = this;
}

// Keeps what was recorded before a failure. The text still open is finished before the processor
// is closed, because FinishText calls ET on it. Closing has an Attempt of its own, so that Finish
// is reached even if closing fails.
std::vector<ObjectRef> Interpreter::Run() {
  ResetEngineCookie();
  if (source_.clipped) {
    const Quad box = Quad::FromRect(source_.visible.As<float>());
    Call(fz_clip_path, device_.Get(), PathOfQuads({&box, 1}).Get(), 0, fz_identity,
         fz_infinite_rect);
  }
  const bool complete = Attempt([&] {
    Call(pdf_process_contents, processor_.Get(), file_.Get(), source_.resources, source_.contents,
         &EngineCookie());
  });
  if (!complete) failedResources_.push_back(ObjectRef::Keep(source_.resources));
  recorder_.Shielded([&] { FinishText(); });
  Attempt([&] { Call(pdf_close_processor, processor_.Get()); });
  recorder_.Finish();
  return std::move(failedResources_);
}

// Needs an item already open. A failure caught by Attempt still clears painting_ and ends the
// item; were painting_ left set, the hooks would bypass the handlers for the rest of the content.
void Interpreter::PaintItem(Operation operation) {
  painting_ = true;
  Attempt(operation);
  painting_ = false;
  recorder_.EndItem();
}

/// The engine holds text back until something else is drawn; ET makes it hand the text over.
void Interpreter::FinishText() {
  // Does nothing without an open text item, so handlers may call it freely. The item is still open
  // during ET, and so receives the glyphs that the engine hands over.
  if (recorder_.IsOpen(ItemKind::Text)) PaintItem([&] { Call(unhooked_.op_ET, processor_.Get()); });
}

pdf_obj* Interpreter::FindResource(const char* category, const char* name) const {
  return Call(pdf_dict_gets, Lookup(resources_, category), name);
}

void Interpreter::OnPath(Operation operation) {
  // Text held back must go out before the new item begins, or its glyphs would arrive while the
  // path's item is open. The other painting handlers keep the same order.
  FinishText();
  recorder_.BeginItem(ItemKind::Path);
  PaintItem(operation);
}

void Interpreter::OnShading(Operation operation, const char* /*name*/, fz_shade* /*shade*/) {
  FinishText();
  recorder_.BeginItem(ItemKind::Shading);
  PaintItem(operation);
}

void Interpreter::OnInlineImage(Operation operation, fz_image* image, const char* /*colorSpace*/) {
  FinishText();
  recorder_.BeginItem(ItemKind::InlineImage).image = ImageRef::Keep(image);
  PaintItem(operation);
}

void Interpreter::OnImage(Operation operation, const char* name, fz_image* image) {
  FinishText();
  // Comes before BeginItem, so that an error in the lookup leaves no item open.
  const ResourceId id = file_.AddImage(FindResource("XObject", name), *image);
  Item& item = recorder_.BeginItem(ItemKind::Image);
  item.image = ImageRef::Keep(image);
  item.imageId = id;
  PaintItem(operation);
}

void Interpreter::OnForm(Operation operation, const char* /*name*/, pdf_obj* form,
                         pdf_obj* pageResources) {
  FinishText();
  if (recorder_.FormDepth() >= kMaxFormDepth) return;
  pdf_obj* ownResources = Call(pdf_xobject_resources, form);
  // A form without resources of its own uses those passed in. The form starts with the text state
  // of its caller, but with an empty stack, so that a surplus Q inside it cannot pop a state saved
  // outside.
  pdf_obj* outerResources = std::exchange(resources_, ownResources ? ownResources : pageResources);
  const TextState outerText = text_;
  std::vector<TextState> outerSavedText = std::exchange(savedText_, {});

  recorder_.BeginForm();
  // The failure stops here and the calling stream goes on after the form. It is noted while
  // resources_ is still the form's, so that the mending looks in the dictionary the form used.
  if (!Attempt(operation)) failedResources_.push_back(ObjectRef::Keep(resources_));
  recorder_.EndForm();

  savedText_ = std::move(outerSavedText);
  text_ = outerText;
  resources_ = outerResources;
}

// Must run before the engine shows the string. GlyphReader pairs glyphs with expectations strictly
// in order, so one queued for a string that yields no glyphs, as in a hidden layer, would lend its
// font and width to the next glyph shown.
void Interpreter::Expect(std::string_view bytes) {
  if (!recorder_.IsOpen(ItemKind::Text)) recorder_.BeginItem(ItemKind::Text);
  const bool inHiddenLayer = processor_->hidden > 0;
  if (text_.font && !inHiddenLayer) {
    recorder_.Glyphs().Expect(text_.fontId, *text_.font, text_.fontDictionary, bytes);
  }
}

// Unlike PaintItem, this does not end the item by itself. In mode 0 FinishText follows at once and
// each string operator makes its own item; in mode 7 three strings share one item, until ET or
// another operator that finishes text.
void Interpreter::ShowExpected(Operation operation) {
  painting_ = true;
  Attempt(operation);
  painting_ = false;
  // The strings of one text object clip together; one by one they would leave nothing.
  if (text_.mode < kFirstClippingTextMode) FinishText();
}

void Interpreter::OnString(Operation operation, char* bytes, size_t length) {
  Expect({bytes, length});
  ShowExpected(operation);
}

void Interpreter::OnSpacedString(Operation operation, float /*wordSpace*/, float /*charSpace*/,
                                 char* bytes, size_t length) {
  // The spacings are already bound into `operation`, where the engine applies them.
  OnString(operation, bytes, length);
}

void Interpreter::OnStrings(Operation operation, pdf_obj* array) {
  // The whole array is queued first, because the engine shows it in one operation. A number reads
  // as a string of length 0 and queues nothing: [(AB) -120 (C)] in a single-byte font expects A, B
  // and C.
  RunInEngine([&] {
    for (int i = 0, count = pdf_array_len(Engine(), array); i < count; ++i) {
      size_t length = 0;
      const char* bytes = pdf_array_get_string(Engine(), array, i, &length);
      Expect({bytes, length});
    }
  });
  ShowExpected(operation);
}

void Interpreter::OnFont(Operation operation, const char* name, pdf_font_desc* font,
                         float /*size*/) {
  operation();
  // Stays null until the dictionary and id are in place. If either step raises, Expect skips the
  // strings that follow instead of reporting them under the id of another font.
  text_.font = nullptr;
  text_.fontDictionary = FindResource("Font", name);
  text_.fontId = file_.Fonts().Add(font, text_.fontDictionary);
  text_.font = font;
}

void Interpreter::OnTextMode(Operation operation, int mode) {
  // Only a real change splits the text. The item collected under the old mode, such as a clipping
  // one, has to be handed over before the engine learns the new mode.
  if (mode != text_.mode) FinishText();
  text_.mode = mode;
  operation();
}

// The operation is not run, since FinishText makes the engine's ET call itself when a text item is
// open.
void Interpreter::OnEndText(Operation /*operation*/) { FinishText(); }

// The push comes after the engine's own q, so that an error there leaves no extra entry.
void Interpreter::OnSave(Operation operation) {
  FinishText();
  operation();
  savedText_.push_back(text_);
}

void Interpreter::OnRestore(Operation operation) {
  FinishText();
  // A Q without a matching q leaves the text state as it is.
  if (!savedText_.empty()) {
    text_ = savedText_.back();
    savedText_.pop_back();
  }
  operation();
}

void Interpreter::OnBeginMark(Operation operation, const char* tag) {
  // Has no properties, but must still be counted: otherwise the EMC of a BMC nested in a section
  // with an ActualText would end that ActualText too early.
  OnBeginMarkWith(operation, tag, nullptr, nullptr);
}

void Interpreter::OnBeginMarkWith(Operation operation, const char* /*tag*/, pdf_obj* /*raw*/,
                                  pdf_obj* properties) {
  // Text need not be finished first below mode 4, as ShowExpected has already handed over each
  // string under the marks that were open for it.
  recorder_.Glyphs().BeginMarkedContent(properties);
  operation();
}

void Interpreter::OnEndMark(Operation operation) {
  recorder_.Glyphs().EndMarkedContent();
  operation();
}

/// Takes the entries that `load` fails on out of a dictionary. False when there are none.
bool RemoveUnloadable(pdf_obj* dictionary, FunctionRef<void(pdf_obj*)> load) {
  bool removed = false;
  // Runs backwards, because a deletion moves the later entries down; the indices still to come
  // stay valid.
  for (int i = Call(pdf_dict_len, dictionary) - 1; i >= 0; --i) {
    // Outside the Attempt, so that a cancellation is not taken for a damaged entry.
    ThrowIfCancelled();
    if (Attempt([&] { load(Call(pdf_dict_get_val, dictionary, i)); })) continue;
    // The key is kept for the call, as the deletion drops the dictionary's own reference to it.
    Call(pdf_dict_del, dictionary, ObjectRef::Keep(Call(pdf_dict_get_key, dictionary, i)).Get());
    removed = true;
  }
  return removed;
}

/// The engine passes over a resource that is missing, but gives up the whole content stream at one
/// that is damaged. So the damaged ones are made to be missing, in memory only.
bool RemoveDamagedResources(pdf_document* document, pdf_obj* resources) {
  const auto loadImage = [&](pdf_obj* object) {
    // Forms are passed over: one that fails while it runs is reported by OnForm with its own
    // resources.
    if (!Call(pdf_name_eq, Lookup(object, "Subtype"), PDF_NAME(Image))) return;
    const ImageRef image(Call(pdf_load_image, document, object));
  };
  const auto loadShading = [&](pdf_obj* object) {
    const ShadeRef shade(Call(pdf_load_shading, document, object));
  };
  const auto loadPattern = [&](pdf_obj* object) {
    // A pattern without a Shading entry, such as a tiling one, is left in place unchecked.
    if (Lookup(object, "Shading")) loadShading(object);
  };
  const auto loadColorSpace = [](pdf_obj* object) {
    if (Call(pdf_name_eq, Call(pdf_array_get, object, 0), PDF_NAME(Pattern))) return;
    const ColorSpaceRef space(Call(pdf_load_colorspace, object));
  };
  bool removed = RemoveUnloadable(Lookup(resources, "XObject"), loadImage);
  // With |= each dictionary is gone through even when an earlier one has already lost an entry, so
  // one pass mends all four.
  removed |= RemoveUnloadable(Lookup(resources, "Shading"), loadShading);
  removed |= RemoveUnloadable(Lookup(resources, "Pattern"), loadPattern);
  removed |= RemoveUnloadable(Lookup(resources, "ColorSpace"), loadColorSpace);
  return removed;
}

}  // namespace

// Each attempt fills a new Recording, so nothing of a failed run is recorded twice. Another run
// follows only if an entry was removed, since the same dictionaries would fail the same way.
// Several may be needed, as a mended stream can get further and meet a damaged form: after
// attempts 1 to 3 a removal leads to a retry, while the fourth recording is kept as it is.
std::shared_ptr<Recording> Record(PdfFile& file, const ContentSource& source) {
  constexpr int kMaxAttempts = 4;
  for (int attempt = 1;; ++attempt) {
    auto recording = std::make_shared<Recording>();
    bool mended = false;
    for (const ObjectRef& resources : Interpreter(file, *recording, source).Run()) {
      Attempt([&] { mended |= RemoveDamagedResources(file.Get(), resources.Get()); });
    }
    if (mended && attempt < kMaxAttempts) continue;
    // Reached once, for the recording that is returned; those given up on never register their
    // forms.
    file.AddForms(recording);
    return recording;
  }
}

}  // namespace foliant::standalone
