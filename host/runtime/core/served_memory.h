#pragma once
// Host memory: buffers that cross a table. Plain malloc underneath, so a
// block may be freed by whichever side the operation's contract names.

#include <cstddef>

namespace verdant {

/// A block of `size` bytes; null only for size 0. Raises kErrNoMemory.
void* AllocateBlock(std::size_t size);
/// Resizes a block (null allocates); size 0 frees it and answers null.
void* ReallocateBlock(void* block, std::size_t size);
/// Frees a block; null is ignored.
void FreeBlock(void* block);

}  // namespace verdant
