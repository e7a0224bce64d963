#pragma once
// The Text Edits tool: it selects text as the Select tool does, and what
// is typed becomes edit comments: typing inserts (a Caret) or replaces the
// selection (a StrikeOut grouped with a Caret), Backspace and Delete strike
// out the selection or the character next to the insertion point (with
// Alt or Ctrl the word). Its button stands on the basic commenting toolbar,
// with a menu of the edits and markups to make from the selection at once.

#include "core/host/host_names.h"
#include "core/objects/pdf_names.h"
#include "handlers/tools/vx_annot_tool.h"
#include "handlers/tools/vx_annot_tool_button.h"
#include "verd_geometry.h"

namespace vidadi {

class CVXTextEditsTool : public CVXAnnotTool {
 public:
  /// Registers the tool record.
  CVXTextEditsTool();

  SXAtom GetType() override { return host_names::gTextEdits.Get(); }
  SXAtom GetAnnotType() override { return pdf_names::gCaret.Get(); }
  bool DefaultSticky() override { return true; }
  bool AdjustCursor(VXPageView pageView, double x, double y) override;
  bool DoClick(const PagePointer& press) override;
  bool DoKeyDown(std::uint16_t code, std::int16_t flags) override;
  /// The insertion point is where this tool types: it goes with the tool
  /// (selected text stays for the next one).
  void Deactivate() override;

 private:
  /// The Caret the last typing made, and where the insertion point stood
  /// after it: typing on there adds to it.
  PDAnnot typedCaret_ = nullptr;
  char32_t pendingHigh_ = 0;  // the first half of a character typed
  std::int32_t typedPage_ = -1;
  FixedPoint typedAt_{};
};

class CVXTextEditsToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 900;

  /// Places the button with the Text Edits menu dropping down from it.
  explicit CVXTextEditsToolButton(CVXAnnotTool* tool);

  /// Chooses the tool, with its tip.
  void Execute() override;

  SXAtom GetName() override { return host_names::gTextEdits.Get(); }
  StringId GetHelpTextId() override { return IDS_TEXT_EDITS_TOOL; }
  const char* GetIconName() override { return "A_TextEditDyn_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_TEXT_EDITS_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
  /// The edits have several colours: the button shows none.
  bool GetColor(ColorValue& /*out*/) override { return false; }
};

}  // namespace vidadi
