#include "ui/views/view_suites.h"

#include "core/host/host_tables.h"

namespace vidadi {

namespace {

template <typename Suite>
const Suite* Fetch(const char* name, std::uint32_t version) {
  const VerdBasicSuite* basic =
      gHost.verdViewBramble ? gHost.verdViewBramble->GetBasicSuite() : nullptr;
  const void* cell = nullptr;
  if (basic != nullptr) basic->AcquireSuite(name, version, &cell);
  return static_cast<const Suite*>(cell);
}

}  // namespace

const VXBaseViewSuite* GetBaseViewSuite() {
  static const VXBaseViewSuite* suite =
      Fetch<VXBaseViewSuite>("VX Base View Suite", kVXBaseViewSuiteVersion);
  return suite;
}

const VXContainerViewSuite* GetContainerViewSuite() {
  static const VXContainerViewSuite* suite =
      Fetch<VXContainerViewSuite>("VX Container View Suite", kVXContainerViewSuiteVersion);
  return suite;
}

const VXControlViewSuite* GetControlViewSuite() {
  static const VXControlViewSuite* suite =
      Fetch<VXControlViewSuite>("VX Control View Suite", kVXControlViewSuiteVersion);
  return suite;
}

const VXWindowSuite* GetWindowSuite() {
  static const VXWindowSuite* suite =
      Fetch<VXWindowSuite>("VX Window Suite", kVXWindowSuiteVersion);
  return suite;
}

const VXTextFieldViewSuite* GetTextFieldViewSuite() {
  static const VXTextFieldViewSuite* suite =
      Fetch<VXTextFieldViewSuite>("VX Text Field View Suite", kVXTextFieldViewSuiteVersion);
  return suite;
}

const VXComboBoxViewSuite* GetComboBoxViewSuite() {
  static const VXComboBoxViewSuite* suite =
      Fetch<VXComboBoxViewSuite>("VX Combo Box View Suite", kVXComboBoxViewSuiteVersion);
  return suite;
}

const VXScrollViewSuite* GetScrollViewSuite() {
  static const VXScrollViewSuite* suite =
      Fetch<VXScrollViewSuite>("VX Scroll View Suite", kVXScrollViewSuiteVersion);
  return suite;
}

}  // namespace vidadi
