/*
 * Draws the temporary picture of a drag on a page view's overlay and removes it again. Each Show
 * call opens a port for its own duration and draws nothing when there is none. Page points are
 * turned into device coordinates here, so callers can work in page space, except for the offset
 * and frame of ShowMoved, which are device values already.
 */
#include "handlers/viewer/drag/drag_feedback.h"

#include <algorithm>
#include <cmath>

#include "core/geometry/double_rect.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "model/pd_annot.h"
#include "ui/pageview/page_view_space.h"

namespace vidadi {

namespace {

// The outline of a resize or rotation: blue, half a point wide at the
// least one pixel.
constexpr double kOutlineRed = 0;
constexpr double kOutlineGreen = 0;
constexpr double kOutlineBlue = 1;
constexpr double kOutlineWidth = 1;
constexpr std::int32_t kPenPlain = 0;
constexpr std::int32_t kPenDotted = 2;
// In a PDF matrix of six numbers, the entries at index 4 and 5 are the horizontal and vertical
// shift.
constexpr int kMatrixH = 4;
constexpr int kMatrixV = 5;

CachedAtom& gNormalKey = pdf_names::gN;

}  // namespace

DragFeedback::~DragFeedback() { Clear(); }

// The destructor calls this too, so host errors are caught here and not reported.
void DragFeedback::Clear() {
  // Clearing an overlay is painting: the next repaint of the view clears what is left.
  Guarded(false, [&] {
    gHost.verdView->ClearOverlay(pageView_);
    return true;
  });
}

void DragFeedback::ShowMoved(const std::vector<CPDAnnot*>& annots, const DoublePoint& offset,
                             const DeviceRect& frame) {
  const StPagePort port(pageView_);
  if (port.get() == nullptr) return;
  for (CPDAnnot* annot : annots) {
    const ZilObj form = annot->GetAppearanceStream(gNormalKey.Get());
    // An annotation whose normal appearance is not a stream is skipped, but the frame below is
    // still drawn.
    if (gHost.zil->ObjectType(form) != kZilStream) continue;
    double matrix[6] = {};
    DeviceRect rect;
    gHost.verdView->AnnotDeviceRect(pageView_, annot->GetAnnotHandle(), &rect, matrix);
    // The matrix already maps the form to the device, so adding to its shift moves the picture by
    // device units without scaling the offset.
    matrix[kMatrixH] += offset.x;
    matrix[kMatrixV] += offset.y;
    gHost.verdView->PortDrawForm(port.get(), form, matrix, nullptr);
  }
  gHost.verdView->PortSetPen(port.get(), kOutlineRed, kOutlineGreen, kOutlineBlue, kOutlineWidth,
                             kPenDotted);
  gHost.verdView->PortFrameRect(port.get(), &frame);
}

void DragFeedback::ShowOutline(std::int32_t page, const std::vector<DoublePoint>& points) {
  const StPagePort port(pageView_);
  if (port.get() == nullptr || points.empty()) return;
  const PageViewSpace space(pageView_, page);
  gHost.verdView->PortSetPen(port.get(), kOutlineRed, kOutlineGreen, kOutlineBlue, kOutlineWidth,
                             kPenPlain);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const DoublePoint a = space.ToDevice(points[i]);
    // The remainder closes the ring: with four points, the last line runs from index 3 to (3 + 1)
    // % 4 = 0.
    const DoublePoint b = space.ToDevice(points[(i + 1) % points.size()]);
    gHost.verdView->PortDrawLine(port.get(), a.x, a.y, b.x, b.y);
  }
}

DeviceRect DeviceRectOfPageRect(VXPageView pageView, std::int32_t page, const DoubleRect& rect) {
  const PageViewSpace space(pageView, page);
  const DoublePoint a = space.ToDevice({rect.left, rect.bottom});
  const DoublePoint b = space.ToDevice({rect.right, rect.top});
  // Page and device axes may run in opposite directions, so the smaller and larger values are
  // sorted out per axis. Corners at (10.2, 50.7) and (30.1, 20.4) give 10, 20, 31, 51, which
  // covers each pixel touched.
  return {static_cast<std::int32_t>(std::floor(std::min(a.x, b.x))),
          static_cast<std::int32_t>(std::floor(std::min(a.y, b.y))),
          static_cast<std::int32_t>(std::ceil(std::max(a.x, b.x))),
          static_cast<std::int32_t>(std::ceil(std::max(a.y, b.y)))};
}

}  // namespace vidadi
