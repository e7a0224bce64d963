/*
 * Shows, as a floating effect over a page view, where a comment would be anchored at the pointer.
 * The tools' hook leads to UpdateStructurePreview, which picks the view's CStructPreview; its
 * Update probes the point, rebuilds frames and labels in device coordinates, and shows or
 * refreshes the effect. The host then calls Draw and GetBounds, which only read those stored
 * lists. InitStructurePreview must run before the tools can reach any of this, and
 * TermStructurePreview ends it.
 */
#include "features/migrate/structure_preview.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "features/migrate/page_words.h"
#include "handlers/tools/placement_preview_hook.h"

namespace vidadi {

namespace {

constexpr double kWordFrameWidth = 2;
constexpr double kElementFrameWidth = 2;  // 1 while the word decides
constexpr double kLabelSize = 8;
constexpr double kFrameRed = 0.1, kFrameGreen = 0.35, kFrameBlue = 0.85;
constexpr std::int32_t kDottedPen = 2;

// Owns one preview for each view. Hiding a preview keeps its entry for reuse; the map is emptied
// in TermStructurePreview.
std::map<VXPageView, std::unique_ptr<CStructPreview>>& Previews() {
  static std::map<VXPageView, std::unique_ptr<CStructPreview>> previews;
  return previews;
}

DeviceRect DeviceRectOf(VXPageView view, std::int32_t page, double left, double bottom,
                        double right, double top) {
  // Two opposite corners are converted and then sorted, because the view may flip or rotate the
  // page. Rounding goes outward so the frame covers the whole box: x from 10.2 to 20.1 becomes 10
  // to 21.
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  gHost.verdView->PagePointToDevice(view, page, left, top, &x0, &y0);
  gHost.verdView->PagePointToDevice(view, page, right, bottom, &x1, &y1);
  return {static_cast<std::int32_t>(std::floor(std::min(x0, x1))),
          static_cast<std::int32_t>(std::floor(std::min(y0, y1))),
          static_cast<std::int32_t>(std::ceil(std::max(x0, x1))),
          static_cast<std::int32_t>(std::ceil(std::max(y0, y1)))};
}

void Unite(DeviceRect& into, const DeviceRect& rect, bool& any) {
  // `any` marks whether a rectangle was taken yet. Without it the zeroed start value would stretch
  // the union to the origin: a lone rectangle at 100 to 140 would come out as 0 to 140.
  if (!any) {
    into = rect;
    any = true;
    return;
  }
  into.left = std::min(into.left, rect.left);
  into.top = std::min(into.top, rect.top);
  into.right = std::max(into.right, rect.right);
  into.bottom = std::max(into.bottom, rect.bottom);
}

// Both entries turn host errors into warnings, so a failed preview does not interrupt the tool
// that calls the hook.
const PlacementPreviewHook kHook{
    [](VXPageView pageView, double x, double y, SXAtom subtype) {
      WarnOfHostError("show where the comment will go", "",
                      [&] { UpdateStructurePreview(pageView, x, y, subtype); });
    },
    [] { WarnOfHostError("hide the placement preview", "", [] { HideStructurePreviews(); }); },
};

}  // namespace

CStructPreview::CStructPreview(VXPageView pageView) : pageView_(pageView) {
  const VerdFloatingEffectProcs procs{sizeof(VerdFloatingEffectProcs), &Draw, &GetBounds,
                                      &ViewClosed};
  // `this` is handed over as the data pointer that comes back as `self` in the callbacks, so the
  // object must keep its address; this is why it cannot be copied.
  effect_ = gHost.verdViewUI->NewFloatingEffect(&procs, this);
}

CStructPreview::~CStructPreview() {
  WarnOfHostError("release the placement preview", "",
                  [&] { gHost.verdViewUI->DisposeFloatingEffect(effect_); });
}

void CStructPreview::Update(double x, double y, SXAtom placementType) {
  // The point is compared only while shown. After a Hide the same point must be probed again, or
  // the preview would not come back.
  if (shown_ && x == lastX_ && y == lastY_) return;
  lastX_ = x;
  lastY_ = y;
  const std::int32_t page = gHost.verdViewUI->PageAtDevicePoint(pageView_, x, y);
  PlacementProbe probe;
  // Off every page the probe stays empty, which leads to no frames and so to Hide below.
  if (page >= 0) {
    const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(pageView_));
    double px = 0, py = 0;
    gHost.verdView->DevicePointToPage(pageView_, page, x, y, &px, &py);
    const StWordFinder finder(doc);
    probe = ProbePlacement(finder.get(), doc, page, {Fixed::FromDouble(px), Fixed::FromDouble(py)},
                           placementType);
  }
  // The page is compared here because SameAs does not cover it.
  if (shown_ && page == page_ && probe.SameAs(probe_)) return;
  // Both fields must be set before Rebuild, which reads the probe and, for element frames, the
  // page.
  probe_ = probe;
  page_ = page;
  Rebuild(page);
  if (frames_.empty()) {
    // Hide also resets the probe, so kind() answers kNothing whenever nothing is shown from here.
    Hide();
    return;
  }
  if (shown_) {
    gHost.verdViewUI->UpdateFloatingEffect(effect_);
  } else {
    gHost.verdViewUI->ShowFloatingEffect(effect_, pageView_);
    shown_ = true;
  }
}

void CStructPreview::Hide() {
  // The host is told only when the effect is showing, so Hide can be called repeatedly.
  if (shown_) gHost.verdViewUI->HideFloatingEffect(effect_, pageView_);
  shown_ = false;
  frames_.clear();
  labels_.clear();
  probe_ = PlacementProbe{};
}

void CStructPreview::Rebuild(std::int32_t page) {
  frames_.clear();
  labels_.clear();
  // The element is framed even when the word decides, then with a thinner line; word frames are
  // added only when the word decides.
  if (!IsNullObject(probe_.element)) AddElementFrames();
  if (probe_.kind == PlacementKind::kWordFirst) AddWordFrames(page);
}

void CStructPreview::AddElementFrames() {
  const PDDoc doc = gHost.verdView->PDDocOfDoc(gHost.verdView->DocOfPageView(pageView_));
  // The element's boxes on the pages the view shows.
  DeviceRect aperture{};
  gHost.verdView->PageViewAperture(pageView_, &aperture);
  const std::int32_t first = gHost.verdView->PageViewPageNumber(pageView_);
  // Samples the middle of the view's bottom edge, one unit inside it, to find the last visible
  // page. An aperture from 0 to 800 with its bottom at 600 is sampled at (400, 599).
  std::int32_t last = gHost.verdViewUI->PageAtDevicePoint(
      pageView_, (aperture.left + aperture.right) / 2.0, aperture.bottom - 1.0);
  // The sample can miss every page or hit an earlier one. With first 4, a sample of -1 and the
  // pointer on page 5, the range ends at 5.
  if (last < first) last = std::max(first, page_);
  std::vector<StructureBox> boxes;
  CollectStructureBoxes(probe_.element, PageSetOf(doc, std::min(first, page_), last), boxes, false);
  const char* tag = gHost.core->AtomText(gHost.pdsRead->StructElemType(probe_.element));
  const std::string label = std::string("<") + (tag != nullptr ? tag : "") + ">";
  double w = 0, h = 0;
  gHost.verdView->MeasurePortText(label.c_str(), kLabelSize, &w, &h);
  const double width = probe_.kind == PlacementKind::kStructureFirst ? kElementFrameWidth : 1;
  for (const StructureBox& box : boxes) {
    const DeviceRect d =
        DeviceRectOf(pageView_, box.page, box.box.left.ToDouble(), box.box.bottom.ToDouble(),
                     box.box.right.ToDouble(), box.box.top.ToDouble());
    frames_.push_back({d, width});
    // The label stands on the frame's top edge and is at least as wide as the frame. For a frame
    // from x 100 to 140 with top 200 and a text of 52.3 by 9.6, it spans x 100 to 153 and y 190 to
    // 200.
    labels_.push_back({{d.left, d.top - static_cast<std::int32_t>(std::ceil(h)),
                        std::max(d.left + static_cast<std::int32_t>(std::ceil(w)), d.right), d.top},
                       label});
  }
}

void CStructPreview::AddWordFrames(std::int32_t page) {
  if (!probe_.entry) return;
  // The quads are normalized, so p0 is an upper corner, p2 the lower left and p3 the lower right;
  // left and bottom come from p2, right from p3 and top from p0.
  for (const FixedQuad& quad : probe_.entry->quads)
    frames_.push_back({DeviceRectOf(pageView_, page, quad.p2.x.ToDouble(), quad.p2.y.ToDouble(),
                                    quad.p3.x.ToDouble(), quad.p0.y.ToDouble()),
                       kWordFrameWidth});
}

void CStructPreview::Draw(void* self, VXPageView /*pageView*/, VerdDrawPort port) {
  WarnOfHostError("draw the placement preview", "", [&] {
    const auto& preview = *static_cast<CStructPreview*>(self);
    for (const Frame& frame : preview.frames_) {
      gHost.verdView->PortSetPen(port, kFrameRed, kFrameGreen, kFrameBlue, frame.width, kDottedPen);
      gHost.verdView->PortFrameRect(port, &frame.rect);
    }
    for (const Label& label : preview.labels_) {
      // The background is filled before the text is drawn, or it would cover the text.
      gHost.verdView->PortFillRect(port, &label.rect, 1, 1, 1, 0.8);
      gHost.verdView->PortSetPen(port, kFrameRed, kFrameGreen, kFrameBlue, 1, 0);
      gHost.verdView->PortDrawText(port, label.rect.left + 1, label.rect.bottom - 2,
                                   label.text.c_str(), kLabelSize);
    }
  });
}

void CStructPreview::GetBounds(void* self, VXPageView /*pageView*/, DeviceRect* outRect) {
  const auto& preview = *static_cast<CStructPreview*>(self);
  DeviceRect all{};
  bool any = false;
  for (const Frame& frame : preview.frames_) Unite(all, frame.rect, any);
  for (const Label& label : preview.labels_) Unite(all, label.rect, any);
  // Two units more on each side leave room for pen strokes that reach past the rectangles.
  all.left -= 2;
  all.top -= 2;
  all.right += 2;
  all.bottom += 2;
  *outRect = all;
}

void CStructPreview::ViewClosed(void* self, VXPageView /*pageView*/) {
  auto& preview = *static_cast<CStructPreview*>(self);
  // Clears only this object's state and does not ask the host to hide the effect. With `shown_`
  // false, a later Hide makes no host call for the closed view.
  preview.shown_ = false;
  preview.frames_.clear();
  preview.labels_.clear();
}

void UpdateStructurePreview(VXPageView pageView, double x, double y, SXAtom placementType) {
  auto& previews = Previews();
  // Looked up before the preference is read, so that an existing preview can be hidden while a
  // view without one gets none made.
  const auto found = previews.find(pageView);
  if (!gHost.verdViewUI->PlacementPreviewWanted()) {
    if (found != previews.end()) found->second->Hide();
    return;
  }
  CStructPreview& preview =
      found != previews.end()
          ? *found->second
          : *previews.emplace(pageView, std::make_unique<CStructPreview>(pageView)).first->second;
  preview.Update(x, y, placementType);
}

void HideStructurePreviews() {
  for (auto& [view, preview] : Previews()) preview->Hide();
}

const CStructPreview* StructurePreviewOf(VXPageView pageView) {
  const auto found = Previews().find(pageView);
  return found != Previews().end() ? found->second.get() : nullptr;
}

bool InitStructurePreview() {
  SetPlacementPreviewHook(&kHook);
  return true;
}

bool TermStructurePreview() {
  // The hook goes first, so that no tool can make a new preview once the map is emptied. Clearing
  // the map destroys the previews, and each disposes of its effect.
  SetPlacementPreviewHook(nullptr);
  Previews().clear();
  return true;
}

}  // namespace vidadi
