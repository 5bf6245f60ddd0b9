#pragma once

// Medium blocks: buffers of about 16, 32 and 64 KB, as slots of 2 MB chunks.

#include "utility/memory/heap_layout.h"

namespace foliant {

/// Room for a BlockHeader and the data behind it; null when memory is short.
void* TakeMediumBlock(SharedHeap& heap, uint32_t classIndex);
void GiveBackMediumBlock(SharedHeap& heap, void* block);
void ReleaseChunk(SharedHeap& heap, MediumChunk& chunk);

}  // namespace foliant
