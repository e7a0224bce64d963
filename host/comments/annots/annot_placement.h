#pragma once
// Where an annotation shows in a page view: its device rectangle and the
// matrix its appearance is painted with, its NoZoom and NoRotate flags
// applied. Doubles throughout; the rectangle is rounded outward at the end.

#include <qpdf/QPDFObjectHandle.hh>

#include <QRectF>
#include <QTransform>

#include <optional>

#include "host/records/page_view_port.h"

namespace verdant {

/// PDF annotation flags that the view reads.
enum AnnotFlagBit : std::uint32_t {
  kAnnotFlagInvisible = 1,
  kAnnotFlagHidden = 2,
  kAnnotFlagNoZoom = 8,
  kAnnotFlagNoRotate = 16,
  kAnnotFlagNoView = 32,
  kAnnotFlagReadOnly = 64,
};

struct AnnotPlacement {
  QRectF device;            // in device pixels, exact
  DeviceRect rounded;       // the same, rounded outward
  QTransform pageToDevice;  // the annotation's own page-to-device map
};

/// The placement of an annotation dictionary on page `page` of a view.
AnnotPlacement PlaceAnnot(const PageViewPort& view, int page, QPDFObjectHandle annot);

/// The matrix that paints `form` (an appearance of `annot`) into device
/// pixels: its bounds fitted onto the annotation's rectangle.
QTransform AppearanceMatrix(const AnnotPlacement& placement, QPDFObjectHandle annot,
                            QPDFObjectHandle form);

/// The annotation's normal appearance: "AP" "N", or its entry for "AS"
/// when it is a dictionary of states; nothing when there is none.
std::optional<QPDFObjectHandle> NormalAppearance(QPDFObjectHandle annot);

/// The annotation's /Rect, normalised; nothing when it has none.
std::optional<QRectF> AnnotPageRect(QPDFObjectHandle annot);

/// The annotation's /F flags (AnnotFlagBit), 0 without them.
std::uint32_t AnnotFlagsOf(QPDFObjectHandle annot);

DeviceRect RoundOut(const QRectF& rect);

}  // namespace verdant
