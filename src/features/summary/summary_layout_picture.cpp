#include "features/summary/summary_layout_picture.h"

#include "core/icons/state_icons.h"

namespace vidadi {

CSummIconItem::CSummIconItem(const IZDMItem& item, SummaryLayout layout)
    : item_(item), layout_(layout) {
  SetLayout(layout);
}

void CSummIconItem::SetLayout(SummaryLayout layout) {
  layout_ = layout;
  if (!item_) return;
  const char* name = PictureName(layout);
  Setup(item_, name != nullptr ? GetCachedIcon(name) : nullptr, false);
}

const char* CSummIconItem::PictureName(SummaryLayout layout) {
  switch (layout) {
    case SummaryLayout::kCommentsOnly:
      return "A_CommentsOnly_140x85_N.png";
    case SummaryLayout::kSequenceNumbers:
      return "C_DocAndCommentsNum_N.png";
    case SummaryLayout::kConnectorLines:
      return "A_DocAndComments2_140x85_N.png";
    case SummaryLayout::kSideBySide:
      return "A_DocAndComments_140x85_N.png";
  }
  return nullptr;
}

}  // namespace vidadi
