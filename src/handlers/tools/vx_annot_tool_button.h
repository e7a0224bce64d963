#pragma once
// CVXAnnotToolButton: the toolbar button of a comment tool. It chooses its
// tool when clicked, shows itself pressed while the tool is active, and
// stands on its named toolbar or in its type's flyout. Its right-click
// menu opens the Properties window on the tool's defaults.

#include <cstdint>

#include "handlers/tools/vx_tool_button.h"
#include "model/pd_annot_factory_observer.h"
#include "verd_menus.h"

namespace vidadi {

class CVXAnnotTool;

/// Which named toolbar a button stands on.
enum class ToolbarKind : std::int32_t {
  kBasic = 0,
  kDrawing = 1,
  kApproval = 2,
  kTypewriter = 3,
  kTypewriterDocked = 4,
  kRedaction = 5,
  kEmailReview = 6,  // the e-mail review's message bar ("EBRMDCE")
  kJoined = 7,
};

class CVXAnnotToolButton : public CVXToolButton, public CPDAnnotFactoryObserver {
 public:
  /// Watches the tool defaults from now on.
  CVXAnnotToolButton();
  ~CVXAnnotToolButton() override;

  /// Attaches the tool and places the button: on its toolbar when it has
  /// no group, else in its group's flyout; the first button of a group
  /// stands on the toolbar and carries the new flyout.
  void Setup(CVXAnnotTool* tool);

  /// The type whose flyout holds the button; the atom of "None" for none.
  virtual SXAtom GetGroupType() = 0;
  virtual ToolbarKind GetToolbarKind() { return ToolbarKind::kBasic; }
  /// Line, arrow, rectangle, oval, polyline, pencil and clipboard stamp.
  virtual bool IsDrawingTool() { return false; }
  virtual const char* GetToolbarName();

  void Execute() override;
  bool IsEnabled() override;
  bool IsMarked() override;
  /// The "strokeColor" of the tool's stored defaults, when they have one.
  bool GetColor(ColorValue& out) override;
  /// Any type's defaults may be the tool's: the colour is asked again.
  void OnDefaultsChanged(SXAtom subtype, SXAtom intent, CAgg& changed) override;

  CVXAnnotTool* tool() const { return tool_; }

 private:
  /// The right-click menu of a button whose tool makes comments offers the
  /// tool's default properties.
  static void FillContextMenu(VerdMenu menu, void* data);
  void PlaceOnToolbar();

  CVXAnnotTool* tool_ = nullptr;
};

}  // namespace vidadi
