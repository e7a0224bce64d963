#pragma once
// "XFA": the host's form engine, for forms that lay out their pages as they
// run. Version 2. Optional: a host without a form engine serves no such
// table, and every document then shows its pages as they were filed.

#include "verd_table.h"
#include "verd_types.h"

struct XFATable {
  VerdTableHeader header;

  // ==== dynamic forms ====
  /// True when the form engine builds the document's pages at run time.
  bool (*IsDynamicDocument)(PDDoc doc);
  // ==== end dynamic forms ====
};
