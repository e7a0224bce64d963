#include "model/scoped_annot_list_batch.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

ScopedAnnotListBatch::ScopedAnnotListBatch(PDDoc doc) : doc_(doc) {
  if (doc_ != nullptr) gHost.pdModel->BeginAnnotListBatch(doc_);
}

ScopedAnnotListBatch::~ScopedAnnotListBatch() {
  if (doc_ == nullptr) return;
  // Runs while a host error unwinds: none may leave it.
  Guarded(false, WarnOnError("end a batch of changes to the comments list", ""), [&] {
    gHost.pdModel->EndAnnotListBatch(doc_);
    return true;
  });
}

}  // namespace vidadi
