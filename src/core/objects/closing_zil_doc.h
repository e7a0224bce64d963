#pragma once
// ClosingZilDoc: the owner of a low-level document made for one task.

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

/// Closes the document when it goes. Closing only frees memory the task no
/// longer needs, so a failure there is dropped. Main thread only.
class ClosingZilDoc {
 public:
  explicit ClosingZilDoc(ZilDoc doc) : doc_(doc) {}
  ClosingZilDoc(const ClosingZilDoc&) = delete;
  ClosingZilDoc& operator=(const ClosingZilDoc&) = delete;
  ~ClosingZilDoc() {
    if (doc_ != nullptr)
      WarnOfHostError("close the objects' document", "", [&] { gHost.zil->CloseDoc(doc_); });
  }
  ZilDoc get() const { return doc_; }

 private:
  ZilDoc doc_;
};

}  // namespace vidadi
