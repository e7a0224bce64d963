/*
 * Looks up two view suites by name and version through the viewer's basic suite. Each answer is
 * cached in a function-local static, null included, so a failed first lookup is not repeated.
 */
#include "tracker/views/tracker_views.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {

template <typename Suite>
const Suite* Fetch(const char* name, std::uint32_t version) {
  const VerdBasicSuite* basic =
      gHost.verdViewBramble ? gHost.verdViewBramble->GetBasicSuite() : nullptr;
  // Stays null without a basic suite.
  const void* cell = nullptr;
  if (basic != nullptr) basic->AcquireSuite(name, version, &cell);
  return static_cast<const Suite*>(cell);
}

}  // namespace

const VXTreeViewSuite* GetTreeViewSuite() {
  static const auto* suite = Fetch<VXTreeViewSuite>("VX Tree View Suite", kVXTreeViewSuiteVersion);
  return suite;
}

const VXTrackerFrameSuite* GetTrackerFrameSuite() {
  static const auto* suite =
      Fetch<VXTrackerFrameSuite>("VX Tracker Frame Suite", kVXTrackerFrameSuiteVersion);
  return suite;
}

}  // namespace vidadi
