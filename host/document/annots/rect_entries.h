#pragma once
// Rectangles as PDF arrays [llx lly urx ury] and back.

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>

#include "host/document/objects/shared_scalars.h"
#include "verd_geometry.h"

namespace verdant {

/// The array of a rectangle, its numbers kept to the 16.16 precision and
/// taken from the document's shared values.
QPDFObjectHandle RectArray(SharedScalars& scalars, const FixedRect& rect);
/// The rectangle of an array of four numbers, normalised so that
/// left <= right and bottom <= top; nothing for anything else.
std::optional<FixedRect> ReadRect(QPDFObjectHandle array);
/// The part both rectangles cover; empty ones come out with no area.
FixedRect Intersect(const FixedRect& a, const FixedRect& b);

}  // namespace verdant
