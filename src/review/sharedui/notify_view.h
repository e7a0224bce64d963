#pragma once
// CVXNotifyView: the wrapper of one host notification view, a panel laid
// over a page view for passing messages. The suite is fetched on first use
// and kept for the run; without it nothing is made.

#include "ui/views/vx_base_view.h"
#include "verd_view_suites.h"

namespace vidadi {

/// The suite, or null when the host has none.
const VXNotifyViewSuite* GetNotifyViewSuite();

class CVXNotifyView : public CVXBaseView {
 public:
  CVXNotifyView() = default;
  /// Makes the hidden panel over the page view; false without the suite.
  bool Create(VXPageView pageView, const VXNotifyColor* background);
  /// 0 (gone) to 1 (opaque).
  void SetOpacity(float opacity) const;
  /// Clicks on the panel or its texts (not its buttons).
  void SetClickProc(VXClickProc proc, void* data) const;
};

}  // namespace vidadi
