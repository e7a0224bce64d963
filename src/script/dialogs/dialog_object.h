#pragma once
// The "ZDMDialog" script object that every call-back of a script dialog
// gets: load, store, end, enable, focus, visible, makeDefault, makeCancel,
// makeLink and resize. Once its dialog is gone every method succeeds and
// does nothing.

#include "qshft_table.h"

namespace vidadi {

inline constexpr const char* kDialogObjectClass = "ZDMDialog";
/// Private data: the owning CJSZDMDialog, and a mark set once it is gone.
inline constexpr const char* kDialogObjectSelf = "this";
inline constexpr const char* kDialogObjectDead = "Dead";
inline constexpr const char* kDialogObjectCentered = "alreadyCentered";

void InstallDialogObjectMethods(QSHFTObject object);

}  // namespace vidadi
