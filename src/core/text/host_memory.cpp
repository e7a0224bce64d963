#include "core/text/host_memory.h"

#include <cstring>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/c_text.h"

namespace vidadi {

namespace {

// Host errors surface as _miExceptionInfo; the allocation wrappers that must
// not raise turn them into null.
void* AllocateOrNull(std::size_t size) {
  // Null is this call's answer for memory the host will not give, which its callers check; this
  // layer lies below the warning channel.
  return Guarded<void*>(nullptr, [&] { return gHost.support->Allocate(size); });
}

}  // namespace

void* HostAlloc(std::size_t size) {
  void* block = gHost.support->Allocate(size);
  if (block == nullptr && size > 0) RaiseHostError(kErrNoMemory, "out of memory");
  return block;
}

void* HostRealloc(void* block, std::size_t size) {
  if (block == nullptr) return HostCalloc(1, size);
  void* resized = gHost.support->Reallocate(block, size);
  if (resized == nullptr && size > 0) RaiseHostError(kErrNoMemory, "out of memory");
  return resized;
}

void* HostCalloc(std::size_t count, std::size_t size) {
  void* block = HostAlloc(count * size);
  if (block != nullptr) std::memset(block, 0, count * size);
  return block;
}

void* HostCallocNoRaise(std::size_t count, std::size_t size) {
  void* block = AllocateOrNull(count * size);
  if (block != nullptr) std::memset(block, 0, count * size);
  return block;
}

void HostFree(void* block) {
  if (block != nullptr) gHost.support->Free(block);
}

void* MoveBytes(void* destination, const void* source, std::size_t count) {
  if (count > 0) std::memmove(destination, source, count);
  return destination;
}

char* DupCText(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t length = GetTextByteLength(text);
  auto* copy = static_cast<char*>(HostCallocNoRaise(length + 2, 1));
  if (copy != nullptr) std::memcpy(copy, text, length);  // calloc wrote the terminator
  return copy;
}

}  // namespace vidadi
