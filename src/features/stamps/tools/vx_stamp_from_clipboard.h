#pragma once
// The "StampFromClipboard" tool: a click places the picture on the
// clipboard as a stamp, a point for each of its pixels, a drag over the
// rectangle dragged. It can be chosen only while the clipboard holds a
// picture; a click that comes when it no longer does places the current
// stamp instead. Its button stands beside the Stamp tool's.

#include <cstdint>

#include "core/host/host_names.h"
#include "core/objects/pdf_names.h"
#include "handlers/tools/one_click_creator.h"
#include "handlers/tools/vx_annot_tool.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

class CVXStampFromClipboard : public CVXAnnotTool {
 public:
  CVXStampFromClipboard();

  SXAtom GetType() override { return host_names::gStampFromClipboard.Get(); }
  SXAtom GetAnnotType() override { return pdf_names::gStamp.Get(); }
  bool IsEnabled() override;
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  bool DoClick(const PagePointer& press) override;
  /// New comments are titled as pictures made stamps.
  std::optional<CHostText> GetSubjectText() override;

 private:
  OneClickAnnotCreator creator_;
};

class CVXStampAnnotFromClipboardToolButton : public CVXAnnotToolButton {
 public:
  explicit CVXStampAnnotFromClipboardToolButton(CVXAnnotTool* tool) { Setup(tool); }

  SXAtom GetName() override { return host_names::gStampFromClipboard.Get(); }
  StringId GetHelpTextId() override { return IDS_STAMP_FROM_CLIPBOARD_TOOL; }
  const char* GetIconName() override { return "A_PasteToStampDyn_Lg_N.bundle"; }
  std::optional<StringId> GetLabelId() override { return IDS_PASTE_CLIPBOARD_SHOW_LABEL_TEXT; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
  bool IsDrawingTool() override { return true; }
  /// Only while the clipboard holds a picture.
  bool IsEnabled() override;
};

}  // namespace vidadi
