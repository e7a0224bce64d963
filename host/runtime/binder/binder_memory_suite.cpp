// "DUXMemoryInterface": blocks that know their size.
#include <cstdlib>
#include <cstring>
#include <new>

#include "host/runtime/binder/binder_registry.h"

namespace verdant {

namespace {

constexpr const char* kSuite = "DUXMemoryInterface";

/// Kept in front of every block; as large as the strictest alignment.
struct alignas(std::max_align_t) BlockHeader {
  // The size the client asked for, without the header.
  std::size_t size;
};

// Steps back one header from the client's pointer, so the block must have come from Alloc or
// Realloc here.
BlockHeader* HeaderOf(const void* block) {
  return static_cast<BlockHeader*>(const_cast<void*>(block)) - 1;
}

void* Alloc(std::size_t size) {
  // Keeps the sum below from wrapping round to a small allocation. With a 16-byte header, a
  // request for 100 allocates 116 and records 100.
  if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  auto* header = static_cast<BlockHeader*>(std::malloc(sizeof(BlockHeader) + size));
  if (header == nullptr) return nullptr;
  header->size = size;
  return header + 1;
}

// A null block makes this a plain Alloc. Size 0 does not free: the header remains and the result
// is a block of size 0.
void* Realloc(void* block, std::size_t size) {
  if (block == nullptr) return Alloc(size);
  if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
  auto* header =
      static_cast<BlockHeader*>(std::realloc(HeaderOf(block), sizeof(BlockHeader) + size));
  if (header == nullptr) return nullptr;  // the old block stays the caller's
  // realloc carried the old header along, so it still holds the former size until this line.
  header->size = size;
  return header + 1;
}

void Free(void* block) {
  if (block != nullptr) std::free(HeaderOf(block));
}

std::size_t GetBlockSize(const void* block) { return block == nullptr ? 0 : HeaderOf(block)->size; }

}  // namespace

void RegisterBinderMemorySuite(BinderRegistry& r) {
  RegisterEntry(r, kSuite, "Alloc", "DUXMemAllocProc", static_cast<DUXMemAllocProc>(&Alloc));
  RegisterEntry(r, kSuite, "Realloc", "DUXMemReallocProc",
                static_cast<DUXMemReallocProc>(&Realloc));
  RegisterEntry(r, kSuite, "Free", "DUXMemFreeProc", static_cast<DUXMemFreeProc>(&Free));
  RegisterEntry(r, kSuite, "GetBlockSize", "DUXMemGetBlockSizeProc",
                static_cast<DUXMemGetBlockSizeProc>(&GetBlockSize));
}

}  // namespace verdant
