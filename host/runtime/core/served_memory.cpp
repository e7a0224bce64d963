#include "host/runtime/core/served_memory.h"

#include <cstdlib>
#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {
[[noreturn]] void OutOfMemory(std::size_t size) {
  RaiseError(kErrNoMemory, "no memory for a block of " + std::to_string(size) + " bytes");
}
}  // namespace

void* AllocateBlock(std::size_t size) {
  if (size == 0) return nullptr;
  void* block = std::malloc(size);
  if (block == nullptr) OutOfMemory(size);
  return block;
}

void* ReallocateBlock(void* block, std::size_t size) {
  if (size == 0) {
    std::free(block);
    return nullptr;
  }
  void* grown = std::realloc(block, size);
  if (grown == nullptr) OutOfMemory(size);  // the old block stays valid
  return grown;
}

void FreeBlock(void* block) { std::free(block); }

}  // namespace verdant
