#pragma once
// Containers of host views: a row, a table of rows of so many columns, and
// a flip container whose children stand one under the other (the hidden
// ones taking no room). FindChildHandle makes a new container inside a
// parent each time it is called.

#include "ui/views/vx_base_view.h"

namespace vidadi {

class CVXContainerView : public CVXBaseView {
 public:
  using CVXBaseView::CVXBaseView;
  static VXView FindChildHandle(VXView parent);
  void AddChild(VXView child) const;
  void SetMargins(std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom) const;
  void SetSpacing(std::int32_t spacing) const;
};

class CVXTableContainerView : public CVXContainerView {
 public:
  using CVXContainerView::CVXContainerView;
  static VXView FindChildHandle(VXView parent);
  void SetColumnCount(std::int32_t columns) const;
};

class CVXFlipContainerView : public CVXContainerView {
 public:
  using CVXContainerView::CVXContainerView;
  static VXView FindChildHandle(VXView parent);
};

}  // namespace vidadi
