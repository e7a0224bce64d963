#pragma once
// VerdViewUserInterface's "panels": the viewer has no plug-in panels yet.

#include "verd_types.h"

namespace verdant::panels {

bool IsPanelShown(VXDoc doc, SXAtom panel);

}  // namespace verdant::panels
