#pragma once
// Script objects and the handles plug-ins know them by: a QSHFTObject is the
// engine's object itself. These two are the only places the one becomes the
// other. Main thread only.

#include <JavaScriptCore/JavaScript.h>

#include "qshft_table.h"

namespace verdant {

inline JSObjectRef ObjectOf(QSHFTObject object) { return reinterpret_cast<JSObjectRef>(object); }
inline QSHFTObject HandleOf(JSObjectRef object) { return reinterpret_cast<QSHFTObject>(object); }

}  // namespace verdant
