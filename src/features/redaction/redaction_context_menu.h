#pragma once
// The context menu of a redaction mark: the apply command first, then the
// comments' own commands.

#include "verd_types.h"

namespace vidadi {

/// Shows it at a device point of the page view; the chosen command runs
/// before this returns.
void ShowRedactionContextMenu(VXPageView pageView, double x, double y);

}  // namespace vidadi
