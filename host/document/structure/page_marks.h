#pragma once
// Where the marked content of a page paints, read once per page content:
// the areas are kept for the last few pages asked and read again when the
// page's content streams change.

#include <qpdf/QPDFObjectHandle.hh>

#include "low_level_document.h"
#include "page_elements.h"

namespace verdant {

/// The areas of each marked-content id of the page dictionary's content;
/// valid until the next call. A page whose content cannot be parsed raises
/// a host error naming the page.
const MarkedAreas& MarkedAreasOfPage(LowLevelDocument& doc, QPDFObjectHandle page);

}  // namespace verdant
