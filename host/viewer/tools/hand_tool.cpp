/*
 * Drags the view by remembering the last pointer position: Press sets it, Move scrolls by the step
 * since then, and Release makes one last step before clearing it.
 */
#include "host/viewer/tools/hand_tool.h"

namespace verdant {

QCursor HandTool::cursor() const { return grip_ ? Qt::ClosedHandCursor : Qt::OpenHandCursor; }

void HandTool::Press(const ToolPointer& pointer, ToolHost& host) {
  grip_ = pointer.view;
  host.SetViewCursor(cursor());
}

void HandTool::Move(const ToolPointer& pointer, ToolHost& host) {
  if (!grip_) return;
  // The content follows the pointer: scroll against its motion.
  host.ScrollViewBy(*grip_ - pointer.view);
  // Without this the next move would scroll the whole distance again.
  grip_ = pointer.view;
}

void HandTool::Release(const ToolPointer& pointer, ToolHost& host) {
  Move(pointer, host);
  grip_.reset();
  host.SetViewCursor(cursor());
}

}  // namespace verdant
