#pragma once
// The view suites of the tracker window (verd_tracker_views.h).

#include "verd_tracker_views.h"

namespace verdant::tracker {

const VXTreeViewSuite& TreeViewSuite();
const VXTrackerFrameSuite& TrackerFrameSuite();
/// Adds both to the suites the basic suite serves (once, at start-up).
void ServeTrackerSuites();

}  // namespace verdant::tracker
