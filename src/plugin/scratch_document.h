#pragma once
// The scratch document: a hidden host document, made on first request, that
// owns low-level objects built for appearances. It is closed at unload.

#include "verd_types.h"

namespace vidadi {

/// The held scratch document; with `create`, one is made when there is none.
/// Null when none was ever made (or since unload closed it).
PDDoc GetScratchDocument(bool create);

/// Closes the scratch document when there is one and forgets it, also when
/// the host fails to close it (the failure is then raised).
void CloseScratchDocument();

}  // namespace vidadi
