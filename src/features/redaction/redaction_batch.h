#pragma once
// RedactionBatch: the marks made while it lives are one step for undo. The
// factory's batch is closed however the scope ends, a host error included,
// so a failed marking never leaves the document's batch open.

#include "core/host/host_error.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot_factory.h"

namespace vidadi {

class RedactionBatch {
 public:
  explicit RedactionBatch(PDDoc doc) : doc_(doc), factory_(AnnotFactory()) {
    if (factory_ != nullptr) factory_->BeginBatch(doc_);
  }
  ~RedactionBatch() {
    // Closing must not throw while a host error unwinds through here.
    if (factory_ != nullptr)
      WarnOfHostError("end the redaction's batch of comments", "",
                      [this] { factory_->EndBatch(doc_, nullptr, nullptr, false); });
  }
  RedactionBatch(const RedactionBatch&) = delete;
  RedactionBatch& operator=(const RedactionBatch&) = delete;

 private:
  PDDoc doc_;
  CPDAnnotFactory* factory_;
};

}  // namespace vidadi
