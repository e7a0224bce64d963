#pragma once
// The buttons of the "Redaction" toolbar: the marking tool's own button,
// the command button that applies every mark of the front document, the
// one that shows the look new marks take, and the one that searches the
// text and marks what it finds.

#include <cstdint>

#include "core/host/cached_atom.h"
#include "core/objects/pdf_names.h"
#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

class CVXRedactToolButton : public CVXAnnotToolButton {
 public:
  static constexpr std::int16_t kLabelPriority = 800;

  explicit CVXRedactToolButton(CVXAnnotTool* tool) { Setup(tool); }

  SXAtom GetName() override { return pdf_names::gRedact.Get(); }
  StringId GetHelpTextId() override { return IDS_REDACT_TOOL; }
  const char* GetIconName() override { return "A_RedactionTool_Lg_N.png"; }
  std::optional<StringId> GetLabelId() override { return IDS_REDACT_SHOW_LABEL_TEXT; }
  std::int16_t GetLabelPriority() override { return kLabelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kRedaction; }
  /// A front document in which comments may be made.
  bool IsEnabled() override;
};

/// What the toolbar's command buttons share: no tool of their own, never
/// shown pressed, a label and a picture. Each says what it does and when.
class CVXRedactCommandButton : public CVXAnnotToolButton {
 public:
  struct Face {
    const char* name;
    StringId helpText;
    const char* icon;
    StringId label;
    std::int16_t labelPriority;
  };

  /// The subclass calls Setup once it is whole.
  explicit CVXRedactCommandButton(const Face& face) : face_(face), name_(face.name) {}

  SXAtom GetName() override { return name_.Get(); }
  StringId GetHelpTextId() override { return face_.helpText; }
  const char* GetIconName() override { return face_.icon; }
  std::optional<StringId> GetLabelId() override { return face_.label; }
  std::int16_t GetLabelPriority() override { return face_.labelPriority; }
  bool OptionFlag() override { return true; }
  SXAtom GetGroupType() override { return pdf_names::gNone.Get(); }
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kRedaction; }
  bool IsMarked() override { return false; }

 private:
  Face face_;
  CachedAtom name_;
};

/// Applies every mark of the front document.
class CVXRedactApplyToolButton : public CVXRedactCommandButton {
 public:
  CVXRedactApplyToolButton()
      : CVXRedactCommandButton({"ApplyRedactions", IDS_REDACTAPPLY_TOOL,
                                "A_PermApplyRedaction_Lg_N.png", IDS_REDACTAPPLY, 800}) {
    Setup(nullptr);
  }
  void Execute() override;
  bool IsEnabled() override;
};

/// The Properties window edits the look the marking tool gives new marks.
/// Its help text is its label: the tool's name alone would read as if this
/// were the tool's own button.
class CVXRedactPropsToolButton : public CVXRedactCommandButton {
 public:
  explicit CVXRedactPropsToolButton(CVXAnnotTool* tool)
      : CVXRedactCommandButton({"RedactToolProps", IDS_PROPS_TITLE_REDACT_LABEL,
                                "A_RedactionToolProp_Lg_N.png", IDS_PROPS_TITLE_REDACT_LABEL, 700}),
        tool_(tool) {
    Setup(nullptr);
  }
  void Execute() override;
  /// Any front document.
  bool IsEnabled() override;

 private:
  CVXAnnotTool* tool_;
};

/// Asks what to search for, then marks every occurrence with the tool.
class CVXRedactSearchToolButton : public CVXRedactCommandButton {
 public:
  explicit CVXRedactSearchToolButton(CVXAnnotTool* tool)
      : CVXRedactCommandButton({"SearchRedact", IDS_REDACTSEARCH_TOOL,
                                "A_SearchAndRedaction_Lg_N.png", IDS_REDACTSEARCH, 700}),
        tool_(tool) {
    Setup(nullptr);
  }
  void Execute() override;
  /// As the tool's button: a front document in which comments may be made.
  bool IsEnabled() override;

 private:
  CVXAnnotTool* tool_;
};

}  // namespace vidadi
