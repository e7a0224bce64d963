#pragma once
// Lists of a document's comments as scripts ask for them, and the script
// arrays that carry them.

#include <cstdint>

#include "model/pd_annot_factory.h"
#include "qshft_table.h"

namespace vidadi {

/// nPage: every page.
inline constexpr std::int32_t kAllPages = -1;
/// nSortBy: the order of the document.
inline constexpr std::int32_t kDocumentOrder = 0;

struct AnnotListing {
  std::int32_t page = kAllPages;
  std::int32_t sortBy = kDocumentOrder;
  bool reverse = false;
  std::int32_t filterBy = kFilterAll;
};

/// The comments of the document (or of one page; none for a page out of
/// range) that pass the filter mode, in the order asked for.
CPDAnnotFactory::AnnotList ListDocAnnots(PDDoc doc, const AnnotListing& listing);

/// Stores an array of the annotation objects into `result`, or null for an
/// empty list.
void StoreAnnotArray(QSHFTContext engine, const CPDAnnotFactory::AnnotList& annots,
                     QSHFTValue result);

}  // namespace vidadi
