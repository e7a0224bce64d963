#pragma once
// The host's suites of the tracker window's views, fetched from the basic
// suite on first use and kept for the run; null when the host lacks them,
// in which case the tracker does not open.

#include "verd_tracker_views.h"

namespace vidadi {

const VXTreeViewSuite* GetTreeViewSuite();
const VXTrackerFrameSuite* GetTrackerFrameSuite();

}  // namespace vidadi
