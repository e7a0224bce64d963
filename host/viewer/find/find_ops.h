#pragma once
// VerdViewUserInterface.SearchDoc: the window's Find bar on a document.

#include "verd_types.h"

namespace verdant::find_ops {

void SearchDoc(VXDoc doc);

}  // namespace verdant::find_ops
