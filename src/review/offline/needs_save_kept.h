#pragma once
// Keeps a document's "changed" mark across work that changes it only for a
// while: a copy saved with the review's scripts set aside or added, which
// are put back as they were. Closing the document then asks to save only
// what the user changed. Main thread.

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "verd_types.h"

namespace vidadi {

class StNeedsSaveKept {
 public:
  explicit StNeedsSaveKept(PDDoc doc)
      : doc_(doc), was_((gHost.pdModel->DocFlags(doc) & kPDDocNeedsSave) != 0) {}
  ~StNeedsSaveKept() {
    WarnOfHostError("keep the document's mark of unsaved changes", doc_, [&] {
      if (was_)
        gHost.pdModel->SetDocFlags(doc_, kPDDocNeedsSave);
      else
        gHost.pdModel->ClearDocFlags(doc_, kPDDocNeedsSave);
    });
  }
  StNeedsSaveKept(const StNeedsSaveKept&) = delete;
  StNeedsSaveKept& operator=(const StNeedsSaveKept&) = delete;

 private:
  PDDoc doc_;
  bool was_;
};

}  // namespace vidadi
