#pragma once
// CVXReviewToolButton: the base of the review buttons of the "Commenting" toolbar, which use no
// tool. A button places itself on the toolbar when it calls Place() (the buttons are placed in
// the order they are made), asks its subclass whether it is shown and enabled, and runs its
// command inside the host's error frame, telling the user of a failure. Main thread only.

#include <memory>

#include "handlers/tools/vx_annot_tool_button.h"

namespace vidadi {

class CVXReviewToolButton : public CVXAnnotToolButton {
 public:
  SXAtom GetGroupType() override;
  // The first part of the joined "Commenting" toolbar.
  ToolbarKind GetToolbarKind() override { return ToolbarKind::kBasic; }
  bool IsMarked() override { return false; }
  bool GetColor(ColorValue& /*out*/) override { return false; }
  /// An enable procedure that fails answers "greyed".
  bool IsEnabled() override;
  /// A visibility procedure that fails answers "hidden".
  bool IsVisible() override;
  void Execute() override;
  void Place() { Setup(nullptr); }

 protected:
  virtual bool Enabled() { return Shown(); }
  virtual bool Shown() = 0;
  virtual void Run() = 0;
};

/// Makes a button of the toolbar that a folder above the review code owns; it places itself.
using ReviewButtonMaker = std::unique_ptr<CVXReviewToolButton> (*)();

}  // namespace vidadi
