#pragma once
// The buttons of the "Redaction" toolbar: the marking tool's own button,
// the command button that applies every mark of the front document, the
// one that shows the look new marks take, and the one that searches the
// text and marks what it finds.

#include <cstdint>

#include "cached_atom.h"
#include "vx_annot_tool_button.h"

namespace vidadi {

class CVXRedactToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 800;

  explicit CVXRedactToolButton(CVXAnnotTool* tool) { Setup(tool); }

  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return IDS_REDACT_TOOL; }
  const char* GetIconName() override { return "A_RedactionTool_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_REDACT_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return none_.Get(); }
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kRedaction; }
  /// A front document in which comments may be made.
  bool IsEnabled() override;

 private:
  CachedAtom name_{"Redact"};
  CachedAtom none_{"None"};
};

/// A command button: no tool, never shown pressed.
class CVXRedactApplyToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 800;

  CVXRedactApplyToolButton() { Setup(nullptr); }

  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return IDS_REDACTAPPLY_TOOL; }
  const char* GetIconName() override { return "A_PermApplyRedaction_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_REDACTAPPLY; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return none_.Get(); }
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kRedaction; }
  void Execute() override;
  bool IsEnabled() override;
  bool IsMarked() override { return false; }

 private:
  CachedAtom name_{"ApplyRedactions"};
  CachedAtom none_{"None"};
};

/// A command button: the Properties window edits the look the marking tool
/// gives new marks.
class CVXRedactPropsToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 700;

  explicit CVXRedactPropsToolButton(CVXAnnotTool* tool) : tool_(tool) { Setup(nullptr); }

  SXAtom GetName() override { return name_.Get(); }
  // The help text is the label: the tool's name alone would read as if this
  // were the tool's own button.
  StringId GetHelpTextId() override { return IDS_PROPS_TITLE_REDACT_LABEL; }
  const char* GetIconName() override { return "A_RedactionToolProp_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_PROPS_TITLE_REDACT_LABEL; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return none_.Get(); }
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kRedaction; }
  void Execute() override;
  /// Any front document.
  bool IsEnabled() override;
  bool IsMarked() override { return false; }

 private:
  CVXAnnotTool* tool_;
  CachedAtom name_{"RedactToolProps"};
  CachedAtom none_{"None"};
};

/// A command button: asks what to search for, then marks every occurrence
/// with the redaction tool.
class CVXRedactSearchToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 700;

  explicit CVXRedactSearchToolButton(CVXAnnotTool* tool) : tool_(tool) { Setup(nullptr); }

  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return IDS_REDACTSEARCH_TOOL; }
  const char* GetIconName() override { return "A_SearchAndRedaction_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_REDACTSEARCH; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return none_.Get(); }
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kRedaction; }
  void Execute() override;
  /// As the tool's button: a front document in which comments may be made.
  bool IsEnabled() override;
  bool IsMarked() override { return false; }

 private:
  CVXAnnotTool* tool_;
  CachedAtom name_{"SearchRedact"};
  CachedAtom none_{"None"};
};

}  // namespace vidadi
