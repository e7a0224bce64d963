#pragma once
// Where the marked content of a page paints, read once per page content:
// the areas are kept for the last few pages asked and read again when the
// page's content streams change.

#include <qpdf/QPDFObjectHandle.hh>

#include "host/document/content/page_elements.h"
#include "host/document/objects/low_level_document.h"

namespace verdant {

/// Where marked content paints on a page: the ids of the page's content,
/// and those of each form with its own /StructParents that it paints.
struct PageMarks {
  MarkedAreas page;
  FormMarkedAreas forms;
};

/// The marked content of the page dictionary's content; valid until the
/// next call. A page whose content cannot be parsed raises
/// kErrBadPageContent naming the page.
const PageMarks& MarkedAreasOfPage(LowLevelDocument& doc, QPDFObjectHandle page);

}  // namespace verdant
