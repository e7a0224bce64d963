#pragma once
// The annotation layer of a page view. Page pictures come without
// annotations; the layer draws them over each page in the order of the
// page's list (handlers' layers ordering them): a handler's Draw, or else
// the normal appearance, then in a second pass the handlers' decorations.
// It also finds the annotation under a point, topmost first.

#include <qpdf/QPDFObjectHandle.hh>

#include <QPainter>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/comments/annots/annot_placement.h"
#include "host/records/page_view_port.h"

namespace verdant {

struct ShownAnnot {
  PDAnnot annot = nullptr;
  QPDFObjectHandle dict;
  VerdAnnotHandlerRecord* handler = nullptr;  // null: drawn by the host
  std::int32_t layer = 1;                     // 16.16, raw
  /// A form field: the page picture shows it already, so the host does
  /// not draw it again.
  bool inPicture = false;
};

/// The annotations of a page that are not Hidden or NoView, bottom first;
/// given `within`, only those whose view rectangle meets it (device pixels).
std::vector<ShownAnnot> ShownAnnots(PageViewPort& view, int page, const QRect* within = nullptr);

/// Draws the annotations of a page into the port of a paint pass. One
/// annotation that fails is left out and said on standard error; the rest
/// are drawn.
void PaintAnnots(class DrawPort& port, PageViewPort& view, int page);

/// The rectangle an annotation covers in the view: the handler's
/// GetViewBBox, else its placement.
DeviceRect ViewRectOf(PageViewPort& view, int page, const ShownAnnot& shown);

/// Whether a device point hits an annotation: the handler's PtInAnnot,
/// else its device rectangle.
bool HitsAnnot(PageViewPort& view, int page, const ShownAnnot& shown, double x, double y);

/// The topmost shown annotation of `page` under a device point, or none.
std::optional<ShownAnnot> AnnotUnder(PageViewPort& view, int page, double x, double y,
                                     const std::function<bool(PDAnnot)>& chosen = {});

/// The page whose list holds an annotation, or -1.
int PageOfAnnot(PDDoc doc, PDAnnot annot);
/// An annotation's dictionary; raises for a stale handle.
QPDFObjectHandle AnnotDict(PDAnnot annot, const char* what);

/// Draws the host's picture of an annotation: its normal appearance with
/// its opacity; nothing without one.
void DrawNormalAppearance(class DrawPort& port, PageViewPort& view, int page,
                          QPDFObjectHandle annot);

}  // namespace verdant
