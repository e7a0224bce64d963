#pragma once
// Stored cabinets: host cabinets that outlive the host in files of their
// own, named by a pair (section, name). One shared in-memory cabinet per
// pair is counted and written back when its last reference goes. Main
// thread only; the deferred release runs as a host idle procedure.

#include "core/cabinet/stored_cabinet_files.h"
#include "verd_types.h"

namespace vidadi {

/// Creates the registry when none exists and adds one user.
void AcquireCabinetRegistry();
/// Removes one user; the last writes every stored cabinet back once and
/// ends the registry (the next use starts a new one).
void ReleaseCabinetRegistry();

/// The pair's shared cabinet, read from its file or new and empty. The
/// caller holds one reference; a second one is dropped at the next idle
/// time, so a cabinet nobody keeps is written back and destroyed then.
SXCabinet AcquireStoredCabinet(const char* section, const char* name);
/// Drops one reference; the last writes the cabinet back and destroys it.
void ReleaseStoredCabinet(SXCabinet cabinet);
/// Drops one reference; the last destroys the cabinet without writing.
void DiscardStoredCabinet(SXCabinet cabinet);
/// Writes a registered cabinet back now; an unknown one is ignored.
void FlushStoredCabinet(SXCabinet cabinet);

/// The number of references the registry counts for a cabinet (0: unknown).
int StoredCabinetReferences(SXCabinet cabinet);

}  // namespace vidadi
