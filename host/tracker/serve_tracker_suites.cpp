/*
 * Registers the tracker's two view suites by name and version, each with a function that returns
 * the address of its table when called.
 */
#include "host/tracker/tracker_suites.h"
#include "host/widgets/toolkit_suites_served.h"

namespace verdant::tracker {

void ServeTrackerSuites() {
  widgets::AddServedSuite("VX Tree View Suite", kVXTreeViewSuiteVersion,
                          []() -> const void* { return &TreeViewSuite(); });
  widgets::AddServedSuite("VX Tracker Frame Suite", kVXTrackerFrameSuiteVersion,
                          []() -> const void* { return &TrackerFrameSuite(); });
}

}  // namespace verdant::tracker
