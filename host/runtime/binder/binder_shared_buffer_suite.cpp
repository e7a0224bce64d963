// "DUXSharedBuffInterface": byte buffers shared by reference count.
#include <cstring>
#include <new>
#include <vector>

#include "host/runtime/binder/binder_registry.h"

struct DUXSharedBuffRec {
  std::vector<unsigned char> bytes;
  std::size_t references = 0;  // 0 until someone takes ownership
};

namespace verdant {

namespace {

constexpr const char* kSuite = "DUXSharedBuffInterface";

// The new buffer has no owner yet: the caller either takes it with AddRef or disposes of it with
// DeleteUnowned.
DUXSharedBuff NewBuffer(const void* bytes, std::size_t size) {
  auto* buffer = new (std::nothrow) DUXSharedBuffRec;
  if (buffer == nullptr) return nullptr;
  try {
    // resize fills with zeros, so a null `bytes` gives a zeroed buffer of the given size. If
    // memory runs out here, the record is deleted before null is returned.
    buffer->bytes.resize(size);
  } catch (const std::bad_alloc&) {
    delete buffer;
    return nullptr;
  }
  if (bytes != nullptr && size > 0) std::memcpy(buffer->bytes.data(), bytes, size);
  return buffer;
}

// Works only while nobody holds a reference. False means that the buffer was null or is owned, and
// an owned one must go through Release.
bool DeleteUnowned(DUXSharedBuff buffer) {
  if (buffer == nullptr || buffer->references > 0) return false;
  delete buffer;
  return true;
}

void AddRef(DUXSharedBuff buffer) {
  if (buffer != nullptr) ++buffer->references;
}

// A count of 0 is left alone, as decrementing it would wrap round. NewBuffer (0), AddRef (1),
// Release (0) deletes the buffer; Release straight after NewBuffer does nothing.
void Release(DUXSharedBuff buffer) {
  if (buffer == nullptr || buffer->references == 0) return;
  if (--buffer->references == 0) delete buffer;
}

// Gives the shared bytes themselves, not a copy: what one holder writes, the others see. The
// pointer ends with the buffer.
void* GetBuffer(DUXSharedBuff buffer) { return buffer ? buffer->bytes.data() : nullptr; }
std::size_t GetSize(DUXSharedBuff buffer) { return buffer ? buffer->bytes.size() : 0; }

}  // namespace

void RegisterBinderSharedBufferSuite(BinderRegistry& r) {
  RegisterEntry(r, kSuite, "NewBuffer", "DUXSharedBuffNewBufferV2Proc",
                static_cast<DUXSharedBuffNewBufferV2Proc>(&NewBuffer));
  RegisterEntry(r, kSuite, "DeleteUnowned", "DUXSharedBuffDelUnownedProc",
                static_cast<DUXSharedBuffDelUnownedProc>(&DeleteUnowned));
  RegisterEntry(r, kSuite, "AddRef", "DUXSharedBuffAddRefProc",
                static_cast<DUXSharedBuffAddRefProc>(&AddRef));
  RegisterEntry(r, kSuite, "Release", "DUXSharedBuffReleaseProc",
                static_cast<DUXSharedBuffReleaseProc>(&Release));
  RegisterEntry(r, kSuite, "GetBuffer", "DUXSharedBuffGetBufferProc",
                static_cast<DUXSharedBuffGetBufferProc>(&GetBuffer));
  RegisterEntry(r, kSuite, "GetSize", "DUXSharedBuffGetSizeProc",
                static_cast<DUXSharedBuffGetSizeProc>(&GetSize));
}

}  // namespace verdant
