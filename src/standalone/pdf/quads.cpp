/*
 * Holds quads in memory behind two interfaces: a list that can be read and edited by index, and a
 * region that gathers quads for QuadsOf to read.
 */
#include "standalone/pdf/quads.h"

#include <algorithm>

#include "standalone/pdf/serve.h"

namespace foliant::standalone {
namespace {

class QuadList final : public ComObject<IQuadList> {
 public:
  explicit QuadList(std::vector<Quad> quads) : quads_(std::move(quads)) {}

  HRESULT GetItem(uint32_t index, Quad* quad) override { return GiveAt(quad, quads_, index); }

  HRESULT GetCount(uint32_t* count) override {
    return Give(count, static_cast<uint32_t>(quads_.size()));
  }

  HRESULT Clear() override {
    quads_.clear();
    return S_OK;
  }

  // A position past the end appends: 9 in a list of two inserts at 2. Null quads are accepted only
  // with a count of 0.
  HRESULT Insert(const Quad* quads, uint32_t count, uint32_t position) override {
    return Serve([&] {
      if (!quads && count > 0) return E_POINTER;
      const auto before = static_cast<ptrdiff_t>(std::min<size_t>(position, quads_.size()));
      quads_.insert(quads_.begin() + before, quads, quads + count);
      return S_OK;
    });
  }

 private:
  std::vector<Quad> quads_;
};

struct ClipRegion final : ComObject<IClipRegion> {
  HRESULT AddQuad(const Quad* quad, HostBool /*closed*/, uint32_t /*flags*/) override {
    return Serve([&] {
      if (!quad) return E_POINTER;
      quads.push_back(*quad);
      return S_OK;
    });
  }

  // Nothing to finish: each quad is stored as it is added.
  HRESULT Close(HostBool /*finished*/) override { return S_OK; }

  std::vector<Quad> quads;
};

}  // namespace

ComPtr<IQuadList> MakeQuadList(std::vector<Quad> quads) {
  return MakeCom<QuadList>(std::move(quads));
}

ComPtr<IClipRegion> MakeClipRegion() { return MakeCom<ClipRegion>(); }

// The cast is unchecked, so a region of another class must not get here. The result refers into
// the region and lives no longer than it.
const std::vector<Quad>& QuadsOf(IClipRegion& region) {
  return static_cast<ClipRegion&>(region).quads;
}

}  // namespace foliant::standalone
