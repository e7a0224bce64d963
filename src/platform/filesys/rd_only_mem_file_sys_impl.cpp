/*
 * Serves reads from a caller's block of memory. CreatePath takes the caller's record over as the
 * path, and Open copies that record into host memory to make the open file. SetPosition,
 * GetPosition and Read then work on the copy's own position, while the bytes are shared by the
 * path and its open files. Close frees the copy and DisposePath the path's record, so the bytes
 * have to outlive both.
 */
#include "platform/filesys/rd_only_mem_file_sys_impl.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "platform/filesys/sx_file_sys.h"

namespace vidadi {
namespace {

constexpr std::int32_t kRefused = -1;
constexpr std::int64_t kEndOfData = -1;

CachedAtom kMemName(CRdOnlyMemFileSysImpl::kName);

FileSysHolder<CRdOnlyMemFileSysImpl> gMemFileSys;

VerdMemoryBlock* BlockOf(VerdFsFile file) { return static_cast<VerdMemoryBlock*>(file); }

}  // namespace

std::int32_t CRdOnlyMemFileSysImpl::Open(VerdFsPath path, std::uint16_t, VerdFsFile* outFile) {
  if (outFile == nullptr) return kRefused;
  *outFile = nullptr;
  if (path == nullptr) return kRefused;
  const VerdMemoryBlock& block = *static_cast<const VerdMemoryBlock*>(path);
  // Each open file reads its own copy, so that closing it leaves the path whole.
  return CatchHostError([&] {
    // The copy takes over the path's position too, so reading starts where the path's record
    // stands. If Allocate raises, the frame answers the error's code and *outFile stays null.
    auto* file = static_cast<VerdMemoryBlock*>(gHost.support->Allocate(sizeof(VerdMemoryBlock)));
    *file = block;
    *outFile = file;
  });
}

std::int32_t CRdOnlyMemFileSysImpl::Close(VerdFsFile file) {
  if (file == nullptr) return kRefused;
  gHost.support->Free(file);
  return 0;
}

std::int32_t CRdOnlyMemFileSysImpl::SetPosition(VerdFsFile file, std::int64_t position) {
  VerdMemoryBlock* block = BlockOf(file);
  // With a length of 10, positions 0 to 9 are accepted and 10 is refused, though Read itself can
  // leave the position at 10.
  if (block == nullptr || position < 0 || static_cast<std::size_t>(position) >= block->length)
    return kRefused;
  block->position = static_cast<std::size_t>(position);
  return 0;
}

std::int32_t CRdOnlyMemFileSysImpl::GetPosition(VerdFsFile file, std::int64_t* position) {
  if (file == nullptr || position == nullptr) return kRefused;
  *position = static_cast<std::int64_t>(BlockOf(file)->position);
  return 0;
}

std::int32_t CRdOnlyMemFileSysImpl::GetEndOfFile(VerdFsFile file, std::int64_t* length) {
  if (file == nullptr || length == nullptr) return kRefused;
  *length = static_cast<std::int64_t>(BlockOf(file)->length);
  return 0;
}

std::int64_t CRdOnlyMemFileSysImpl::Read(void* buffer, std::size_t itemSize, std::size_t count,
                                         VerdFsFile file, std::int32_t* error) {
  if (error != nullptr) *error = 0;
  VerdMemoryBlock* block = BlockOf(file);
  if (block == nullptr || itemSize == 0 || block->position >= block->length) return kEndOfData;
  // The division drops a partial item. With length 10, position 4 and items of 4 bytes, 6 / 4
  // gives one item and the position moves to 8; the next call finds 2 / 4 = 0 items and answers
  // the end of data.
  const std::size_t available = (block->length - block->position) / itemSize;
  if (available == 0) return kEndOfData;
  const std::size_t items = std::min(available, count);
  std::memcpy(buffer, static_cast<const char*>(block->data) + block->position, items * itemSize);
  block->position += items * itemSize;
  return static_cast<std::int64_t>(items);
}

SXAtom CRdOnlyMemFileSysImpl::GetFileSystemName() { return kMemName.Get(); }

VerdFsPath CRdOnlyMemFileSysImpl::CreatePath(SXAtom specType, const void* spec, const void*) {
  // The record becomes the path without a copy and DisposePath hands it to the host's Free, so it
  // has to come from the host's allocator.
  if (specType != host_names::gMemoryBlock.Get() || spec == nullptr) return nullptr;
  return const_cast<void*>(spec);
}

void CRdOnlyMemFileSysImpl::DisposePath(VerdFsPath path) {
  if (path != nullptr) gHost.support->Free(path);
}

bool CreateReadOnlyMemFileSys() {
  gMemFileSys.Create();
  return true;
}

bool DestroyReadOnlyMemFileSys() {
  gMemFileSys.Destroy();
  return true;
}

CRdOnlyMemFileSysImpl* ReadOnlyMemFileSys() { return gMemFileSys.get(); }

}  // namespace vidadi
