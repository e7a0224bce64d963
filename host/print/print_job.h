#pragma once
// Prints a document onto a Qt printer: each page's content with the
// appearances of the comments that print over it (a comment's pop-up when
// the commenting preferences ask for it), scaled into the printable area
// of the paper the printer was given. A PDF file is written directly and a
// queue of the printing system is sent a PDF, their text kept as text;
// printers the system does not know, and documents that refuse copying or
// allow low quality printing only, get a picture of each sheet. The
// printer's copies, collation and page order are kept. Main thread only.

#include "verd_types.h"

class QPrinter;

namespace verdant {

struct PrintRange {
  int first = 0;
  int last = -1;  // -1: the last page
};

/// Raises a host error naming the document when it does not allow printing,
/// a page cannot be drawn or the printer cannot be written; a PDF file is
/// then left as it was.
void PrintDocument(PDDoc doc, QPrinter& printer, PrintRange range = {});

}  // namespace verdant
