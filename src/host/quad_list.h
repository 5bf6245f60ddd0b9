#pragma once

#include "geometry/quad.h"
#include "host/interface.h"

namespace foliant {

/// The position after the last element of a host list.
inline constexpr uint32_t kAtEnd = 0xFFFFFFFF;

struct IQuadList : IUnknown {
  UNUSED_SLOTS(3, 4);
  virtual HRESULT GetItem(uint32_t index, Quad* quad) = 0;  // 7
  UNUSED_SLOTS(8, 1);
  virtual HRESULT GetCount(uint32_t* count) = 0;  // 9
  virtual HRESULT Clear() = 0;                    // 10
  UNUSED_SLOTS(11, 1);
  virtual HRESULT Insert(const Quad* quads, uint32_t count, uint32_t position) = 0;  // 12
};

}  // namespace foliant
