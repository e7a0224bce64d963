#pragma once
// A guard for bookkeeping reads and writes that must not mark a document as
// changed.

#include <cstdint>

#include "verd_types.h"

namespace vidadi {

/// Keeps a document's flag word and, when the scope ends (also by a host
/// error), puts the masked bits back as they were. Callers pass mask 1, the
/// needs-save bit.
class StDocFlagsSaver {
 public:
  StDocFlagsSaver(PDDoc doc, std::uint32_t mask);
  /// The document that owns a low-level object.
  StDocFlagsSaver(ZilObj object, std::uint32_t mask);
  ~StDocFlagsSaver();
  StDocFlagsSaver(const StDocFlagsSaver&) = delete;
  StDocFlagsSaver& operator=(const StDocFlagsSaver&) = delete;

 private:
  PDDoc doc_;
  std::uint32_t mask_;
  std::uint32_t saved_;
};

}  // namespace vidadi
