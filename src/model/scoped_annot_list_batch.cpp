#include "model/scoped_annot_list_batch.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"

namespace vidadi {

ScopedAnnotListBatch::ScopedAnnotListBatch(PDDoc doc) : doc_(doc) {
  if (doc_ != nullptr) gHost.pdModel->BeginAnnotListBatch(doc_);
}

ScopedAnnotListBatch::~ScopedAnnotListBatch() {
  if (doc_ == nullptr) return;
  // Runs while a host error unwinds: none may leave it.
  Guarded(false, [&] {
    gHost.pdModel->EndAnnotListBatch(doc_);
    return true;
  });
}

}  // namespace vidadi
