#pragma once
// The viewer document of a batch run: the run's document, shown in no
// window. While a toolbar button that a script runs by name is tested and
// run, it is the active document, so that the button's enable test and
// action find it as in the window; what needs a window (a page view, a
// selection, an undo list, a dialog) still finds none, and no window is
// found showing a document. Main thread only.

#include "verd_types.h"

namespace verdant {

/// Makes `doc` the batch run's viewer document for the object's lifetime.
class StBatchViewerDoc {
 public:
  explicit StBatchViewerDoc(PDDoc doc);
  ~StBatchViewerDoc();
  StBatchViewerDoc(const StBatchViewerDoc&) = delete;
  StBatchViewerDoc& operator=(const StBatchViewerDoc&) = delete;
};

/// Makes the batch run's viewer document (if any) the active one for the
/// object's lifetime.
class StBatchDocActive {
 public:
  StBatchDocActive();
  ~StBatchDocActive();
  StBatchDocActive(const StBatchDocActive&) = delete;
  StBatchDocActive& operator=(const StBatchDocActive&) = delete;

 private:
  bool was_;
};

/// The batch run's viewer document, or null outside a batch run.
VXDoc BatchViewerDoc();
/// The same while it is the active one, else null.
VXDoc ActiveBatchViewerDoc();
/// The document of the batch run's viewer document; null for any other.
PDDoc PDDocOfBatchViewerDoc(VXDoc doc);

}  // namespace verdant
