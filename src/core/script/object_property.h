#pragma once
// Script objects made as named properties of other objects.

#include "core/script/qs_held_object.h"
#include "qshft_table.h"

namespace vidadi {

/// Makes a new object of a class and stores it as the property of that
/// class's name on `object` (for example "Collab" on a Doc object).
QSHeldObject CreateObjectProperty(QSHFTObject object, const char* className);

}  // namespace vidadi
