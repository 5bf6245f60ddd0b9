#pragma once

// The PDF engine behind C++ manners: exceptions in place of long jumps, and owner types.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "utility/function_ref.h"

namespace foliant::standalone {

/// The engine's one context. It prints nothing, and serves one thread at a time.
fz_context* Engine();

/// The engine could not do what it was asked, most often because the document is damaged.
struct EngineError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Runs `body` and throws what the engine raises in it as EngineError. The engine
/// raises by a long jump, so no object with a destructor may live in `body` across an engine call.
void RunInEngine(FunctionRef<void()> body);

/// Calls an engine function that may raise, passing the context: `Call(fz_new_path)`.
template <typename Function, typename... Arguments>
auto Call(Function function, Arguments... arguments) {
  using Result = decltype(function(Engine(), arguments...));
  if constexpr (std::is_void_v<Result>) {
    RunInEngine([&] { function(Engine(), arguments...); });
  } else {
    Result result{};
    RunInEngine([&] { result = function(Engine(), arguments...); });
    return result;
  }
}

/// Runs `body`, for something that a damaged document may do without. False after an EngineError.
bool Attempt(FunctionRef<void()> body);

/// Owns one reference to an object of the engine. It can be copied where there is a `keep`.
template <typename T, auto drop, auto keep = nullptr>
class EngineRef {
 public:
  EngineRef() = default;
  /// Takes over the reference that the caller holds.
  explicit EngineRef(T* object) : object_(object) {}
  EngineRef(const EngineRef& other) : EngineRef(Keep(other.object_)) {}
  EngineRef(EngineRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ~EngineRef() {
    if (object_) drop(Engine(), object_);
  }

  EngineRef& operator=(EngineRef other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  /// Takes a reference of its own.
  static EngineRef Keep(const T* object) {
    return EngineRef(object ? keep(Engine(), const_cast<T*>(object)) : nullptr);
  }

  T* Get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

using BufferRef = EngineRef<fz_buffer, fz_drop_buffer, fz_keep_buffer>;
using ColorSpaceRef = EngineRef<fz_colorspace, fz_drop_colorspace, fz_keep_colorspace>;
using DefaultSpacesRef = EngineRef<fz_default_colorspaces, fz_drop_default_colorspaces>;
using DeviceRef = EngineRef<fz_device, fz_drop_device>;
using FontDescRef = EngineRef<pdf_font_desc, pdf_drop_font, pdf_keep_font>;
using FontRef = EngineRef<fz_font, fz_drop_font, fz_keep_font>;
using ImageRef = EngineRef<fz_image, fz_drop_image, fz_keep_image>;
using ObjectRef = EngineRef<pdf_obj, pdf_drop_obj, pdf_keep_obj>;
using PageRef = EngineRef<fz_page, fz_drop_page>;
using PathRef = EngineRef<fz_path, fz_drop_path, fz_keep_path>;
using PixmapRef = EngineRef<fz_pixmap, fz_drop_pixmap, fz_keep_pixmap>;
using ProcessorRef = EngineRef<pdf_processor, pdf_drop_processor>;
using ShadeRef = EngineRef<fz_shade, fz_drop_shade, fz_keep_shade>;
using StrokeRef = EngineRef<fz_stroke_state, fz_drop_stroke_state, fz_keep_stroke_state>;
using TextRef = EngineRef<fz_text, fz_drop_text, fz_keep_text>;

/// The value under a key or a path of keys such as "Root/AcroForm"; null when there is none.
inline pdf_obj* Lookup(pdf_obj* dictionary, const char* path) {
  return Call(pdf_dict_getp, dictionary, path);
}

}  // namespace foliant::standalone
