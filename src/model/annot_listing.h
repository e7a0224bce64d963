#pragma once
// How the factory's listings choose and order comments. The comment filter
// and the sort orders lie above the factory and hand it these calls: the
// filter while it lives, the orders when the plug-in starts. Without a
// filter every comment is listed; without an order a listing keeps the
// document's order. Main thread only.

#include <cstdint>
#include <vector>

namespace vidadi {

class CPDAnnot;

/// Whether the comment is listed in the filter's mode (kFilterPrint, ...).
using AnnotListFilter = bool (*)(std::uint32_t mode, CPDAnnot& annot);
/// Orders a listing by a comment sort key; key 0 is the document's order.
using AnnotListOrder = void (*)(std::vector<CPDAnnot*>& list, std::int32_t sortKey,
                                bool descending);

/// Null takes the call back.
void SetAnnotListFilter(AnnotListFilter filter);
void SetAnnotListOrder(AnnotListOrder order);

}  // namespace vidadi
