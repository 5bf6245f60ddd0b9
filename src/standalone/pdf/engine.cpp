#include "standalone/pdf/engine.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <new>

namespace foliant::standalone {
namespace {

/// What the engine may cache of fonts, colour spaces and decoded images that nobody holds.
constexpr size_t kStoreBytes = size_t{24} << 20;
/// A damaged header can ask for gigabytes. Refused, it costs one image and not the process.
constexpr size_t kMaxBlockBytes = size_t{400} << 20;

void* Reallocate(void* /*user*/, void* block, size_t size) {
  return size <= kMaxBlockBytes ? std::realloc(block, size) : nullptr;
}
void* Allocate(void* user, size_t size) { return Reallocate(user, nullptr, size); }
void Free(void* /*user*/, void* block) { std::free(block); }

fz_context* NewContext() {
  static constexpr fz_alloc_context kAllocator{nullptr, Allocate, Reallocate, Free};
  fz_context* context = fz_new_context(&kAllocator, nullptr, kStoreBytes);
  if (!context) throw std::bad_alloc();
  fz_set_warning_callback(context, nullptr, nullptr);
  fz_set_error_callback(context, nullptr, nullptr);
  return context;
}

/// Keeps an exception from leaving the engine's protected section, which must be closed first.
std::exception_ptr Catching(FunctionRef<void()> body) {
  try {
    body();
    return nullptr;
  } catch (...) {
    return std::current_exception();
  }
}

[[gnu::noinline]] bool RunProtected(FunctionRef<void()> body, std::exception_ptr& thrown) {
  fz_try(Engine()) { thrown = Catching(body); }
  fz_catch(Engine()) { return false; }
  return true;
}

}  // namespace

fz_context* Engine() {
  // Never dropped: objects with static lifetime may hold references until the process ends.
  static fz_context* const context = NewContext();
  return context;
}

void RunInEngine(FunctionRef<void()> body) {
  std::exception_ptr thrown;
  if (!RunProtected(body, thrown)) throw EngineError(fz_caught_message(Engine()));
  if (thrown) std::rethrow_exception(thrown);
}

bool Attempt(FunctionRef<void()> body) {
  try {
    body();
    return true;
  } catch (const EngineError&) {
    return false;
  }
}

}  // namespace foliant::standalone
