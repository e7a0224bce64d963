#pragma once
// The Stamp tool's button on the basic commenting toolbar, by itself.

#include "cached_atom.h"
#include "vx_annot_tool_button.h"

namespace vidadi {

class CVXStampAnnotToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 300;

  explicit CVXStampAnnotToolButton(CVXAnnotTool* tool);

  SXAtom GetName() override { return stamp_.Get(); }
  StringId GetHelpTextId() override { return IDS_STAMP_TOOL; }
  const char* GetIconName() override { return "A_StampDyn_Lg_N.bundle"; }
  std::optional<StringId> GetLabelId() override { return IDS_STAMP_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return none_.Get(); }

 private:
  CachedAtom stamp_{"Stamp"};
  CachedAtom none_{"None"};
};

}  // namespace vidadi
