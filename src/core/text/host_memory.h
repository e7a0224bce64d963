#pragma once
// Host memory for buffers that cross a table: the allocation wrappers raise
// kErrNoMemory instead of answering null. Blocks are freed with HostFree.

#include <cstddef>

namespace vidadi {

void* HostAlloc(std::size_t size);
/// A null block is allocated zero-filled.
void* HostRealloc(void* block, std::size_t size);
/// count * size bytes, zero-filled.
void* HostCalloc(std::size_t count, std::size_t size);
/// The same, answering null when the host has no memory.
void* HostCallocNoRaise(std::size_t count, std::size_t size);
/// VerdSupport.Free; null is ignored.
void HostFree(void* block);

void* MoveBytes(void* destination, const void* source, std::size_t count);
/// A new block holding the C text with its terminator (two 0 bytes for a
/// marked text); null for null or when the host has no memory.
char* DupCText(const char* text);

/// Owns a host block for a scope.
class CHostBlock {
 public:
  explicit CHostBlock(void* block = nullptr) : block_(block) {}
  ~CHostBlock() { HostFree(block_); }
  CHostBlock(const CHostBlock&) = delete;
  CHostBlock& operator=(const CHostBlock&) = delete;

  template <typename T = char>
  T* get() const {
    return static_cast<T*>(block_);
  }
  void* release() {
    void* block = block_;
    block_ = nullptr;
    return block;
  }

 private:
  void* block_;
};

}  // namespace vidadi
