#pragma once
// The suites the plug-in binds by name, each with the table of its entries
// (entry name, entry type name) in the order the client keeps them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "verd_binder.h"

namespace vidadi {

struct BinderEntryName {
  const char* entry;
  const char* type;
};

enum class BinderSuiteId {
  kFilter,
  kSharedBuffer,
  kContainer,
  kMemory,
  kCache,
  kString,
  kError,
};

/// Positions of the entries a client calls, in their suite's table.
enum class MemoryEntry { kAlloc, kRealloc, kFree, kGetBlockSize };
enum class StringEntry { kNewStringAtom, kDeleteStringAtom, kGetCString, kAddRef };
enum class ErrorEntry {
  kNewError,
  kGetCoreError,
  kAddRef,
  kRelease,
  kGetErrorMessage,
  kGetComponent,
  kGetID,
  kGetErrorInfo
};
enum class SharedBufferEntry {
  kNewBuffer,
  kDeleteUnowned,
  kAddRef,
  kRelease,
  kGetBuffer,
  kGetSize
};
inline constexpr std::size_t kContainerOffsetToPrimaryEntry = 15;

/// A suite's procedures, one per entry of its name table.
class BoundSuite {
 public:
  std::span<const VerdProc> procs() const { return {procs_.data(), count_}; }
  template <typename Proc, typename Index>
  Proc Entry(Index index) const {
    return reinterpret_cast<Proc>(procs_[static_cast<std::size_t>(index)]);
  }

 private:
  friend class BinderSuites;
  static constexpr std::size_t kMaxEntries = 23;  // the largest suite, the cache's
  std::array<VerdProc, kMaxEntries> procs_{};
  std::size_t count_ = 0;
  std::uint32_t boundAt_ = 0;
  bool bound_ = false;
};

class BinderSuites {
 public:
  static const char* Name(BinderSuiteId id);
  static std::span<const BinderEntryName> Entries(BinderSuiteId id);

  /// The suite, bound again when the binder unregistered interfaces since it
  /// was last bound; null when it cannot be bound.
  static const BoundSuite* Get(BinderSuiteId id);
  /// The same; throws "Missing Interface" when it cannot be bound.
  static const BoundSuite& Require(BinderSuiteId id);
  /// Forgets every binding (the client was released).
  static void Forget();
};

/// Fills procs from the last entry to the first; false at the first entry
/// the binder does not have.
bool BindSuite(std::span<const BinderEntryName> names, const char* suite,
               std::span<VerdProc> procs);

}  // namespace vidadi
