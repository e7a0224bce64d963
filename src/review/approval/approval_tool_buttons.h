#pragma once
// The buttons of the "ApprovalTB" toolbar: send the document on to the
// next approver, give the final approval, reject it, and a separator. They
// can be used only while the front document is in an approval; sending on
// and the final approval also need a new comment (an approval stamp).

#include <optional>

#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

class CVXApprovalToolButton : public CVXAnnotToolButton {
 public:
  SXAtom GetGroupType() override;
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kApproval; }
  std::int16_t GetLabelPriority() override { return kApprovalLabelPriority; }
  void Execute() override {}
  bool IsEnabled() override;
  bool IsMarked() override { return false; }
  bool GetColor(ColorValue& /*out*/) override { return false; }
  /// Whether the button waits for a comment made since the document opened.
  virtual bool RequiresNewComment() { return false; }
  /// The review library's function the button runs; null for none.
  virtual const char* LibraryFunction() { return nullptr; }

  /// Places the button on its toolbar; the members call it once made.
  void PlaceButton();

  static constexpr std::int16_t kApprovalLabelPriority = 650;
};

class CVXSendForApprovalToolButton : public CVXApprovalToolButton {
 public:
  CVXSendForApprovalToolButton() { PlaceButton(); }
  SXAtom GetName() override;
  StringId GetHelpTextId() override { return IDS_APPROVAL_TOOL_SEND_HELP; }
  const char* GetIconName() override { return "A_J_Approve_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_APPROVAL_TOOL_SEND; }
  void Execute() override;
  bool RequiresNewComment() override { return true; }
  const char* LibraryFunction() override;
};

class CVXApprovalDoneToolButton : public CVXApprovalToolButton {
 public:
  CVXApprovalDoneToolButton() { PlaceButton(); }
  SXAtom GetName() override;
  StringId GetHelpTextId() override { return IDS_APPROVAL_TOOL_DONE_HELP; }
  const char* GetIconName() override { return "A_J_FinalApproval_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_APPROVAL_TOOL_DONE; }
  void Execute() override;
  bool RequiresNewComment() override { return true; }
  const char* LibraryFunction() override;
};

class CVXApprovalRejectToolButton : public CVXApprovalToolButton {
 public:
  CVXApprovalRejectToolButton() { PlaceButton(); }
  SXAtom GetName() override;
  StringId GetHelpTextId() override { return IDS_APPROVAL_TOOL_REJECT_HELP; }
  const char* GetIconName() override { return "A_J_Reject_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_APPROVAL_TOOL_REJECT; }
  void Execute() override;
  const char* LibraryFunction() override;
};

class CVXApprovalSeparatorToolButton : public CVXApprovalToolButton {
 public:
  CVXApprovalSeparatorToolButton() { PlaceButton(); }
  SXAtom GetName() override;
  StringId GetHelpTextId() override { return IDS_APPROVAL_TOOL_SEND_HELP; }
  bool IsSeparator() override { return true; }
  bool IsEnabled() override { return false; }
};

}  // namespace vidadi
