#pragma once
// A batch of edits to the pages' annotation lists of one document. qpdf takes
// time in the length of a list for each entry it erases, so removing many
// comments one by one grows with the square of their number. While a batch is
// open, the document model edits a copy of each list it touches and writes
// every touched list once when the outermost batch ends. Reads through the
// document model see the copies, so they answer as the lists will be.

#include <qpdf/QPDFObjectHandle.hh>

#include <vector>

#include "host/document/annots/annot_handle_access.h"
#include "verd_types.h"

namespace verdant::pdmodel {

/// Opens a batch of the document for its lifetime; batches nest. The last one
/// to end writes the lists and never throws: qpdf refuses a list only of
/// objects of another file, which the document model never puts on one. Not
/// for use across the event loop.
class AnnotListBatch {
 public:
  explicit AnnotListBatch(PDDoc doc);
  ~AnnotListBatch();
  AnnotListBatch(const AnnotListBatch&) = delete;
  AnnotListBatch& operator=(const AnnotListBatch&) = delete;

 private:
  PDDoc doc_;
};

/// The copy of the page's list while a batch of its document is open. With
/// `take`, the list is copied on first use; without it, null until then, and
/// null whenever no batch is open.
std::vector<QPDFObjectHandle>* BatchedAnnotList(const PageTarget& target, bool take);

}  // namespace verdant::pdmodel
