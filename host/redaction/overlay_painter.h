#pragma once
// What covers the redacted areas of a page: each area's fill, its overlay
// text (laid out by the host's text services, clipped to the area) or its
// overlay form, in one form XObject with resources of its own, so that no
// name in it can meet a name of the page.

#include <qpdf/QPDFObjectHandle.hh>

#include <optional>
#include <vector>

#include "coretool_table.h"
#include "host/document/objects/low_level_document.h"
#include "host/redaction/area_geometry.h"

namespace verdant::redaction {

struct CoveredArea {
  Polygon polygon;  // page space
  const RedactionArea* area;
};

/// The overlay form, or nothing when no area paints anything.
std::optional<QPDFObjectHandle> OverlayForm(LowLevelDocument& doc,
                                            const std::vector<CoveredArea>& areas,
                                            const Box& pageBox);

}  // namespace verdant::redaction
