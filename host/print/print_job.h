#pragma once
// Prints a document onto a Qt printer: each page as Poppler draws it
// without annotations, then the annotations the document's handlers print
// (a comment's pop-up when the commenting preferences ask for it), each
// appearance drawn at the printer's resolution. Main thread only.

#include "verd_types.h"

class QPrinter;

namespace verdant {

struct PrintRange {
  int first = 0;
  int last = -1;  // -1: the last page
};

/// Raises a host error naming the document when a page cannot be drawn or
/// the printer cannot be written; what was printed until then stays.
void PrintDocument(PDDoc doc, QPrinter& printer, PrintRange range = {});

}  // namespace verdant
