#pragma once
// Typing a line's caption on the page: the edit's start from the line's
// tool defaults, and its manager, which writes the text back unless the
// user gave up with Escape, and selects the line again either way.

#include <functional>
#include <memory>

#include "handlers/freetext/verd_text_edit_mgr.h"

namespace vidadi {

class CLineVerdTextEditMgr final : public CVerdTextEditMgr {
 public:
  /// `done` destroys the manager (the line handler's).
  CLineVerdTextEditMgr(CPDAnnot& annot, VXPageView pageView, std::function<void()> done);
  void EndEdit() override;

 private:
  std::function<void()> done_;
};

/// Starts typing the caption of a line that shows one, the caret at a
/// device point; nothing for a line that may not be changed. The manager
/// made goes to `holder`, which keeps it until its edit ends.
void BeginCaptionEdit(VXPageView pageView, CPDAnnot& annot, double x, double y,
                      std::unique_ptr<CVerdTextEditMgr>& holder);

}  // namespace vidadi
