/*
 * Forwards panel calls to the host's notification suite, using the handle that Create stores;
 * until Create has succeeded, setting the opacity or click procedure silently does nothing.
 */
#include "review/sharedui/notify_view.h"

#include "core/host/host_tables.h"

namespace vidadi {

const VXNotifyViewSuite* GetNotifyViewSuite() {
  // The lookup runs once and a null result is kept too, so a first call made before
  // gHost.verdViewBramble is set leaves every later call without the suite.
  static const VXNotifyViewSuite* suite = [] {
    const VerdBasicSuite* basic =
        gHost.verdViewBramble ? gHost.verdViewBramble->GetBasicSuite() : nullptr;
    // Starts null so that an acquire that leaves it unwritten counts as no suite.
    const void* cell = nullptr;
    if (basic != nullptr)
      basic->AcquireSuite("VX Notify View Suite", kVXNotifyViewSuiteVersion, &cell);
    return static_cast<const VXNotifyViewSuite*>(cell);
  }();
  return suite;
}

bool CVXNotifyView::Create(VXPageView pageView, const VXNotifyColor* background) {
  const VXNotifyViewSuite* suite = GetNotifyViewSuite();
  if (suite == nullptr || pageView == nullptr) return false;
  SetHandle(suite->NewNotifyView(pageView, background));
  return handle() != nullptr;
}

void CVXNotifyView::SetOpacity(float opacity) const {
  if (const VXNotifyViewSuite* suite = GetNotifyViewSuite(); suite != nullptr && handle())
    suite->SetOpacity(handle(), opacity);
}

void CVXNotifyView::SetClickProc(VXClickProc proc, void* data) const {
  if (const VXNotifyViewSuite* suite = GetNotifyViewSuite(); suite != nullptr && handle())
    suite->SetClickProc(handle(), proc, data);
}

}  // namespace vidadi
