#pragma once
// Copies of cabinet entries, nested cabinets included; pointer entries are
// process-local and are not copied.

#include "verd_cabinet.h"
#include "verd_types.h"

namespace vidadi {

/// Copies one entry of `from` into `to` under the same key.
void CopyCabinetEntry(SXCabinet from, SXCabinet to, const char* key, SXCabinetEntryType type);
/// Copies every entry of `from` into `to` (replacing entries of equal keys).
void MergeCabinetInto(SXCabinet from, SXCabinet to);
/// A new cabinet with copies of every entry; the caller's.
SXCabinet DuplicateCabinet(SXCabinet from);

}  // namespace vidadi
