#pragma once
// The paper a print job starts with: the size of the document's first page
// as it shows, so that a Letter page goes onto Letter and an A4 page onto A4
// unless the user picks other paper in the print dialog.

#include "verd_types.h"

class QPrinter;

namespace verdant {

/// Gives `printer` the paper and orientation of the document's first page
/// (a standard size when the page is one within a point or two, else a size
/// of its own). A PDF file gets no margins, so the page is the sheet; a
/// printer keeps the margins its paper needs. Nothing changes for a
/// document without pages.
void OfferDocumentPaper(PDDoc doc, QPrinter& printer);

}  // namespace verdant
