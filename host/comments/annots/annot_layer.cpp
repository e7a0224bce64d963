#include "host/comments/annots/annot_layer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "host/comments/annots/annot_handlers.h"
#include "host/document/annots/annot_index.h"
#include "host/document/annots/annot_ops.h"
#include "host/document/model/held_page.h"
#include "host/document/model/model_ops.h"
#include "host/document/objects/object_refs.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/prefs/pref_ops.h"
#include "host/viewer/pages/draw_port.h"

namespace verdant {

namespace {

// "Show indicators of comments that are hidden" (Commenting preferences).
constexpr const char* kIndicatorSection = "VXGeneral";
constexpr const char* kIndicatorKey = "ShowAnnotIndicator";
const QColor kIndicatorColour(0x80, 0x80, 0x80);
constexpr int kDottedPen = 2;  // the pen modes of VerdView.SetPen

constexpr std::int32_t kDefaultLayer = 1;

void Complain(const char* what, const HostError& error) {
  std::fprintf(stderr, "verdant: %s: %s\n", what, error.detail().c_str());
}

/// Runs one annotation's drawing; its failure leaves the others be.
template <typename Body>
void Each(const char* what, Body&& body) {
  try {
    const StHostFrame frame;
    body();
  } catch (const HostError& error) {
    Complain(what, error);
  }
}

double Opacity(QPDFObjectHandle annot) {
  QPDFObjectHandle ca = annot.getKey("/CA");
  return ca.isNumber() ? std::clamp(ca.getNumericValue(), 0.0, 1.0) : 1.0;
}

/// Whether what an annotation draws may reach into `area`: its view
/// rectangle (the host's placement when it has no handler) with a pixel
/// of rounding around it. One whose handler cannot say is kept.
bool Meets(PageViewPort& view, int page, const ShownAnnot& entry, const QRect& area) {
  if (entry.handler == nullptr)
    return PlaceAnnot(view, page, entry.dict)
        .device.adjusted(-1, -1, 1, 1)
        .intersects(QRectF(area));
  bool meets = true;
  Each("finding where a comment is drawn", [&] {
    const DeviceRect rect = ViewRectOf(view, page, entry);
    meets = QRect(QPoint(rect.left, rect.top), QPoint(rect.right, rect.bottom))
                .normalized()
                .adjusted(-1, -1, 1, 1)
                .intersects(area);
  });
  return meets;
}

}  // namespace

QPDFObjectHandle AnnotDict(PDAnnot annot, const char* what) {
  return ResolveObject(pdmodel::AnnotObject(annot), what).object;
}

int PageOfAnnot(PDDoc doc, PDAnnot annot) {
  return AnnotIndexOf(doc).PageOf(AnnotDict(annot, "finding a comment's page"));
}

std::vector<ShownAnnot> ShownAnnots(PageViewPort& view, int page, const QRect* within) {
  std::vector<ShownAnnot> shown;
  const HeldPage held(view.modelDoc(), page);
  const std::int32_t count = pdmodel::PageAnnotCount(held.get());
  shown.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t index = 0; index < count; ++index) {
    ShownAnnot entry;
    entry.annot = pdmodel::PageAnnotAt(held.get(), index);
    if (entry.annot == nullptr) continue;
    entry.dict = AnnotDict(entry.annot, "drawing the comments");
    if ((AnnotFlagsOf(entry.dict) & (kAnnotFlagHidden | kAnnotFlagNoView)) != 0) continue;
    entry.handler = AnnotHandlers::Of(entry.annot);
    entry.inPicture = entry.dict.getKey("/Subtype").isNameAndEquals("/Widget");
    // Left out before its layer is asked for: a handler's layer may cost
    // as much as its drawing.
    if (within != nullptr && !Meets(view, page, entry, *within)) continue;
    if (entry.handler != nullptr && entry.handler->GetLayer != nullptr)
      entry.layer = entry.handler->GetLayer(entry.handler, entry.annot, view.handle());
    else
      entry.layer = kDefaultLayer;
    shown.push_back(std::move(entry));
  }
  std::stable_sort(shown.begin(), shown.end(),
                   [](const ShownAnnot& a, const ShownAnnot& b) { return a.layer < b.layer; });
  return shown;
}

void DrawNormalAppearance(DrawPort& port, PageViewPort& view, int page, QPDFObjectHandle annot) {
  const std::optional<QPDFObjectHandle> form = NormalAppearance(annot);
  if (!form) return;
  const AnnotPlacement placement = PlaceAnnot(view, page, annot);
  port.Form(*form, AppearanceMatrix(placement, annot, *form), nullptr, Opacity(annot));
}

void PaintAnnots(DrawPort& port, PageViewPort& view, int page) {
  // Only the comments whose view rectangle the repaint exposes: a drag's
  // feedback repaints a little of a page that may hold thousands.
  const QRect visible = port.visible();
  if (visible.isEmpty()) return;
  std::vector<ShownAnnot> shown;
  Each("drawing the comments", [&] { shown = ShownAnnots(view, page, &visible); });
  for (const ShownAnnot& entry : shown) {
    Each("drawing a comment", [&] {
      // A handler may have been withdrawn by an earlier one's drawing.
      if (entry.handler != nullptr && AnnotHandlers::IsRegistered(entry.handler) &&
          entry.handler->Draw != nullptr) {
        entry.handler->Draw(entry.handler, entry.annot, view.handle(), port.handle());
      } else if (!entry.inPicture) {
        DrawNormalAppearance(port, view, page, entry.dict);
      }
    });
  }
  // Where the show settings hide a comment, the Commenting preferences may
  // ask for a dotted frame that says a comment is there.
  if (prefs::GetPrefBool(kIndicatorSection, kIndicatorKey, false)) {
    // A hidden comment takes no room in the view: every one of the page is asked.
    std::vector<ShownAnnot> all;
    Each("finding the hidden comments", [&] { all = ShownAnnots(view, page, nullptr); });
    for (const ShownAnnot& entry : all) {
      if (entry.handler == nullptr || !AnnotHandlers::IsRegistered(entry.handler) ||
          entry.handler->GetAnnotFlags == nullptr)
        continue;
      Each("marking a hidden comment", [&] {
        if ((entry.handler->GetAnnotFlags(entry.handler, entry.annot) & kVerdAnnotWordHidden) == 0)
          return;
        const DeviceRect rect = PlaceAnnot(view, page, entry.dict).rounded;
        port.SetPen(kIndicatorColour, 1, kDottedPen);
        port.Frame(QRectF(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top));
      });
    }
  }
  for (const ShownAnnot& entry : shown) {
    if (entry.handler == nullptr || !AnnotHandlers::IsRegistered(entry.handler) ||
        entry.handler->DrawDecorations == nullptr)
      continue;
    Each("drawing a comment's decorations", [&] {
      entry.handler->DrawDecorations(entry.handler, entry.annot, view.handle(), port.handle(), 0);
    });
  }
}

DeviceRect ViewRectOf(PageViewPort& view, int page, const ShownAnnot& shown) {
  if (shown.handler != nullptr && shown.handler->GetViewBBox != nullptr) {
    DeviceRect rect;
    shown.handler->GetViewBBox(shown.handler, view.handle(), shown.annot, &rect);
    return rect;
  }
  return PlaceAnnot(view, page, shown.dict).rounded;
}

bool HitsAnnot(PageViewPort& view, int page, const ShownAnnot& shown, double x, double y) {
  if (shown.handler != nullptr && shown.handler->PtInAnnot != nullptr)
    return shown.handler->PtInAnnot(shown.handler, view.handle(), shown.annot, x, y);
  const DeviceRect rect = PlaceAnnot(view, page, shown.dict).rounded;
  return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

std::optional<ShownAnnot> AnnotUnder(PageViewPort& view, int page, double x, double y,
                                     const std::function<bool(PDAnnot)>& chosen) {
  if (page < 0) return std::nullopt;
  // Topmost first; a handler's hit test costs more than its layer. A chosen
  // (selected) comment comes before all: its handles reach past its shape,
  // and a neighbour under them must not take the drag.
  const std::vector<ShownAnnot> shown = ShownAnnots(view, page);
  if (chosen)
    for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry)
      if (chosen(entry->annot) && HitsAnnot(view, page, *entry, x, y)) return *entry;
  for (auto entry = shown.rbegin(); entry != shown.rend(); ++entry)
    if (HitsAnnot(view, page, *entry, x, y)) return *entry;
  return std::nullopt;
}

}  // namespace verdant
