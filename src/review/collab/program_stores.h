#pragma once
// The store objects that the program's comment-store factories (not a
// document's) made, one per document. The object a document's "collabStore"
// holds is the program's only when it is the one kept here; any other was
// put there by a script, and its methods run as the document's script.
// Main thread.

#include "qshft_table.h"
#include "verd_types.h"

namespace vidadi {

/// Keeps `object` (held) as the program's store of the document, in place of
/// the one before; null keeps none.
void NoteProgramStore(PDDoc doc, QSHFTObject object);
/// Whether `object` is the program's store of the document.
bool IsProgramStoreObject(PDDoc doc, QSHFTObject object);
/// Lets go of every kept store (the factories go); those of an engine that
/// has ended are not given back to it.
void ForgetProgramStores();

}  // namespace vidadi
