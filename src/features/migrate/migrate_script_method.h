#pragma once
// The script method Doc.migrateVidadiFrom(feat, cDIPath, bAssumeAuthorship):
// the comments of the document file at the path copied into this document
// (see MigrateVidadi). The file is opened for the call only, unshown, and
// closed unchanged. `feat` must be a "Feat" object; scripts make one with
// `new Feat()`.

#include "qshft_table.h"

namespace vidadi {

/// Start-up: makes the "Feat" class known to the application's engine.
bool RegisterFeatClass();
/// Adds the method to a new Doc object.
void InstallMigrateMethod(QSHFTObject docObject);

}  // namespace vidadi
