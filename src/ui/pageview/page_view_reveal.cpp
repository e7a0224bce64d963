/*
 * Brings annotations and pop-ups into the visible part of a page view by scrolling, zooming or
 * moving them. The small rectangle helpers and the two exported calculations are plain arithmetic
 * on device rectangles; the functions after them read the aperture and the annotation's rectangle
 * from the host, run that arithmetic and apply the result. A page change or a zoom alters both
 * rectangles, so they are read after it and never before.
 */
#include "ui/pageview/page_view_reveal.h"

#include <algorithm>
#include <cmath>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "ui/pageview/page_view_space.h"

namespace vidadi {

namespace {

constexpr std::int32_t kRevealMargin = 10;
constexpr const char* kFitSection = "VXGeneral";
constexpr const char* kFitKey = "ScaleToFitComments";

CachedAtom& gPageKey = pdf_names::gP;

std::int32_t Width(const DeviceRect& r) { return r.right - r.left; }
std::int32_t Height(const DeviceRect& r) { return r.bottom - r.top; }

// Shared edges still count as inside, so a rectangle exactly as large as the aperture needs no
// scrolling.
bool Inside(const DeviceRect& outer, const DeviceRect& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

// Rectangles that merely touch along an edge do not overlap.
bool Overlap(const DeviceRect& a, const DeviceRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/// The offset that brings [low, high] inside [lowLimit, highLimit].
std::int32_t ShiftOnAxis(std::int32_t low, std::int32_t high, std::int32_t lowLimit,
                         std::int32_t highLimit) {
  // With limits 0 to 100, a range of 90 to 120 gives -20 and one of -15 to 30 gives 15.
  if (high > highLimit) return highLimit - high;
  if (low < lowLimit) return lowLimit - low;
  return 0;
}

/// The page its "P" names; -1 when it names none or cannot be read.
std::int32_t PageNamedByAnnot(PDAnnot annot) {
  // Documented above: -1 when it cannot be read.
  return Guarded(std::int32_t{-1}, WarnOnError("read the comment's page", ""), [&] {
    const ZilObj page = gHost.zil->DictGet(gHost.pdModel->AnnotObject(annot), gPageKey.Get());
    return gHost.pdModel->PageNumberOfObject(page);
  });
}

/// How much smaller the view must show the page for a comment to fit
/// into it with a margin, when the user asked for that (the Show menu's
/// "Keep Comments Inside the Window"); 1 when it fits or was not asked.
double FitFactor(const DeviceRect& aperture, const DeviceRect& annot) {
  // The zoom entry may be absent from the host's table. Returning 1 here also keeps the caller
  // from calling it, since it zooms only for a factor below 1.
  if (gHost.verdViewUI->SetPageViewZoom == nullptr ||
      !gHost.verdView->GetPrefBool(kFitSection, kFitKey, false))
    return 1;
  // Kept as doubles so that the divisions below are not integer ones. A comment of 380 by 80
  // becomes 400 by 100 with its margins; in an aperture of 200 by 300 the factor is the smaller of
  // 0.5 and 3, so 0.5.
  const double width = Width(annot) + 2 * kRevealMargin;
  const double height = Height(annot) + 2 * kRevealMargin;
  if (width <= Width(aperture) && height <= Height(aperture)) return 1;
  return std::min(Width(aperture) / width, Height(aperture) / height);
}

}  // namespace

std::optional<DevicePoint> ScrollTargetFor(const DeviceRect& aperture, const DeviceRect& annot) {
  if (Inside(aperture, annot)) return std::nullopt;
  DevicePoint to;
  // The result is where the aperture's left edge should go. For an aperture 800 wide and a comment
  // from 1000 to 1200 it is 1000 - 600 / 2 = 700, which leaves 300 pixels free on both sides.
  to.x = Width(aperture) > Width(annot) ? annot.left - (Width(aperture) - Width(annot)) / 2
                                        : annot.left - kRevealMargin;
  // A comment already partly visible keeps the vertical position, so only the horizontal one can
  // change.
  if (Overlap(annot, aperture))
    to.y = aperture.top;
  else
    to.y = Height(aperture) > Height(annot) ? annot.top - (Height(aperture) - Height(annot)) / 2
                                            : annot.top - kRevealMargin;
  return to;
}

DevicePoint ShiftIntoAperture(const DeviceRect& aperture, const DeviceRect& rect) {
  return {ShiftOnAxis(rect.left, rect.right, aperture.left, aperture.right),
          ShiftOnAxis(rect.top, rect.bottom, aperture.top, aperture.bottom)};
}

void ScrollPageViewToAnnot(VXPageView pageView, std::int32_t pageIndex, PDAnnot annot) {
  if (pageIndex < 0) pageIndex = PageNamedByAnnot(annot);
  // An index still negative after the lookup skips the page change, and the scrolling then works
  // from whatever rectangle the host reports.
  if (pageIndex >= 0 && pageIndex != gHost.verdView->PageViewPageNumber(pageView))
    gHost.verdView->GoToPage(pageView, pageIndex);
  DeviceRect aperture;
  gHost.verdView->PageViewAperture(pageView, &aperture);
  DeviceRect rect;
  gHost.verdView->AnnotDeviceRect(pageView, annot, &rect, nullptr);
  if (const double factor = FitFactor(aperture, rect); factor < 1) {
    gHost.verdViewUI->SetPageViewZoom(pageView, gHost.verdView->GetZoom(pageView) * factor);
    // Zooming changed both rectangles; a scroll target worked out from the old ones would miss the
    // comment.
    gHost.verdView->PageViewAperture(pageView, &aperture);
    gHost.verdView->AnnotDeviceRect(pageView, annot, &rect, nullptr);
  }
  if (const auto to = ScrollTargetFor(aperture, rect))
    gHost.verdView->ScrollPageViewTo(pageView, to->x, to->y);
}

void RevealAnnotInPageView(VXPageView pageView, CPDAnnot& annot, bool select) {
  if (select) {
    // The whole document's selection is cleared before the annotation is added, which makes it the
    // only one selected.
    gHost.verdView->ClearAnnotSelection(gHost.verdView->DocOfPageView(pageView));
    gHost.verdView->AddAnnotToSelection(pageView, annot.GetAnnotHandle());
  }
  ScrollPageViewToAnnot(pageView, annot.GetPageIndex(), annot.GetAnnotHandle());
}

void MovePopupIntoView(VXDoc doc, CPDAnnot& annot) {
  const VXPageView pageView = gHost.verdView->PageViewOfDoc(doc);
  if (pageView == nullptr) return;
  // Built for the annotation's own page, because the view may be showing another one.
  const PageViewSpace space(pageView, annot.GetPageIndex());
  DeviceRect aperture;
  gHost.verdView->PageViewAperture(pageView, &aperture);
  const PDAnnot popup = annot.EnsurePopup();
  FixedRect rect{};
  gHost.pdModel->GetAnnotRect(popup, &rect);
  // Width and height stay in Fixed and are added back unchanged below, so the move cannot alter
  // the pop-up's size by rounding.
  const Fixed width = rect.right - rect.left;
  const Fixed height = rect.top - rect.bottom;
  const DoublePoint corner = space.ToDevice({rect.left.ToDouble(), rect.top.ToDouble()});
  // On screen the pop-up keeps its size in points.
  DeviceRect onScreen{static_cast<std::int32_t>(std::lround(corner.x)),
                      static_cast<std::int32_t>(std::lround(corner.y)), 0, 0};
  onScreen.right = onScreen.left + static_cast<std::int32_t>(std::lround(width.ToDouble()));
  onScreen.bottom = onScreen.top + static_cast<std::int32_t>(std::lround(height.ToDouble()));
  const DevicePoint shift = ShiftIntoAperture(aperture, onScreen);
  if (shift == DevicePoint{}) return;  // already in view: the rectangle stays exactly as it was
  // The shift is added to the unrounded corner; the rounded one served only to measure how far to
  // move. A corner at 100.4 with a shift of -20 goes to 80.4.
  const DoublePoint moved = space.ToPage({corner.x + shift.x, corner.y + shift.y});
  FixedRect placed{};
  placed.left = Fixed::FromDouble(moved.x);
  placed.top = Fixed::FromDouble(moved.y);
  placed.right = placed.left + width;
  // Page space grows upwards, so the bottom lies below the top by subtraction.
  placed.bottom = placed.top - height;
  gHost.pdModel->SetAnnotRect(popup, &placed);
}

// Without a matrix, host errors pass to the caller and the result is always true. With one, the
// error is reported as a warning and turned into false.
bool GetAnnotDeviceRect(VXPageView pageView, PDAnnot annot, DeviceRect& out, double* outMatrix) {
  if (outMatrix == nullptr) {
    gHost.verdView->AnnotDeviceRect(pageView, annot, &out, nullptr);
    return true;
  }
  return WarnOfHostError("find where the comment is drawn", "", [&] {
           gHost.verdView->AnnotDeviceRect(pageView, annot, &out, outMatrix);
         }) == 0;
}

bool IsPointInsidePage(VXPageView pageView, double x, double y) {
  const PageViewSpace space(pageView);
  const auto box = space.PageBox();
  // Without a page box no point counts as inside.
  return box && box->ContainsPoint(space.ToPage({x, y}));
}

}  // namespace vidadi
