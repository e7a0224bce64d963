#pragma once
// Text that another plug-in (the viewer's Search and Redact among them)
// hands over as range lists: marking it for redaction, and asking whether
// it is marked already. These are the "COMMENTS" table's selectors 10 and
// 11 (comments_table.h).

#include <cstdint>

#include "comments_table.h"

namespace vidadi {

/// kCommentsMarkSearchResultsForRedaction and
/// kCommentsAreRangesRedactionMarked.
void MarkSearchResultsForRedaction(VXDoc doc, const PDTextRangeList* lists, std::int32_t count,
                                   const CommentsSearchProgress* progress, SXText progressTemplate,
                                   void* reserved, std::int32_t step, std::int32_t start);
bool AreRangesRedactionMarked(PDDoc doc, PDTextRangeList list);

}  // namespace vidadi
