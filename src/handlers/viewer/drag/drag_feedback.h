#pragma once
// What a drag shows while the button is down, drawn anew on the page
// view's overlay at each step: only the dragged comments are drawn, so a
// busy page costs nothing more to drag over.

#include <vector>

#include "core/geometry/double_rect.h"
#include "verd_geometry.h"
#include "verd_types.h"

namespace vidadi {

class CPDAnnot;

class DragFeedback {
 public:
  explicit DragFeedback(VXPageView pageView) : pageView_(pageView) {}
  /// Takes the feedback off the view.
  ~DragFeedback();
  DragFeedback(const DragFeedback&) = delete;
  DragFeedback& operator=(const DragFeedback&) = delete;

  /// The annotations' appearances moved by a device offset, framed.
  void ShowMoved(const std::vector<CPDAnnot*>& annots, const DoublePoint& offset,
                 const DeviceRect& frame);
  /// A closed outline through page points of a page.
  void ShowOutline(std::int32_t page, const std::vector<DoublePoint>& points);
  void Clear();

 private:
  VXPageView pageView_;
};

/// The device rectangle of a page rectangle, rounded outward.
DeviceRect DeviceRectOfPageRect(VXPageView pageView, std::int32_t page, const DoubleRect& rect);

}  // namespace vidadi
