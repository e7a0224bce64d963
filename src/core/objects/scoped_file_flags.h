#pragma once
// Flag bits of a document's host file, set for a scope.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// Sets flag bits of a document's file (VerdFileFlag) and puts the previous
/// bits back at the end of the scope, also when a host error unwinds it. A
/// document without a file is left alone.
class ScopedFileFlags {
 public:
  ScopedFileFlags(PDDoc doc, std::uint32_t flags);
  ~ScopedFileFlags();
  ScopedFileFlags(const ScopedFileFlags&) = delete;
  ScopedFileFlags& operator=(const ScopedFileFlags&) = delete;

  /// The document's file, or null when it has none.
  SXFile file() const { return file_; }

 private:
  SXFile file_ = nullptr;
  std::uint32_t mask_;
  std::uint32_t previous_ = 0;
};

}  // namespace vidadi
