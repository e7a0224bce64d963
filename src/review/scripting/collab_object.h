#pragma once
// The Collab script objects: the global "Collab" of every engine, and the
// "Collab" property of every Doc object, whose members act on that
// document.

#include "qshft_table.h"

namespace vidadi {

/// Puts the members on the engine's global "Collab" (an existing object
/// keeps itself and gets the members again). The store factories that
/// scripts registered with an earlier global object are forgotten.
bool AddCollabObject(QSHFTContext engine);
/// Gives a new Doc object its "Collab" object.
void AddDocCollabObject(QSHFTContext engine, QSHFTObject docObject);
/// Lets go of what the objects hold (unload).
bool ReleaseCollabObjects();

}  // namespace vidadi
