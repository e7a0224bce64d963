#pragma once
// CSummIconItem: the picture of the chosen layout in the Summarize Comments
// dialog, beside the layout buttons.

#include "features/summary/summarize_dialog.h"
#include "ui/toolkit/qit_item.h"
#include "ui/toolkit/zdm_handles.h"

namespace vidadi {

class CSummIconItem : public CQITIconItem {
 public:
  CSummIconItem(const IZDMItem& item, SummaryLayout layout);
  /// Shows the layout's picture; an unknown layout or a missing picture
  /// leaves the item empty.
  void SetLayout(SummaryLayout layout);
  SummaryLayout layout() const { return layout_; }

  /// The image name of a layout's picture, or null.
  static const char* PictureName(SummaryLayout layout);

 private:
  IZDMItem item_;
  SummaryLayout layout_;
};

}  // namespace vidadi
