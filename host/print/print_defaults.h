#pragma once
// What a print job of a document starts with: the size of the document's
// first page as it shows, so that a Letter page goes onto Letter and an A4
// page onto A4 unless the user picks other paper, and the page numbers the
// print dialog lets one choose from.

#include "verd_types.h"

class QAbstractPrintDialog;
class QPrinter;

namespace verdant {

/// Gives `printer` the paper and orientation of the document's first page
/// (a standard size when the page is one within a point or two, else a size
/// of its own). A PDF file gets no margins, so the page is the sheet; a
/// printer keeps the margins its paper needs. Nothing changes for a
/// document without pages.
void OfferDocumentPaper(PDDoc doc, QPrinter& printer);

/// Lets the dialog's page range run over the document's pages, from 1.
void OfferDocumentPages(PDDoc doc, QAbstractPrintDialog& dialog);

}  // namespace verdant
