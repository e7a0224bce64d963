/*
 * Turns pointer events into calls through the function pointers of a plug-in's tool record, where
 * a null pointer means the call is skipped. A press prefers DoPointerPress, which takes a full
 * event, and falls back to DoClick with loose arguments. The answers to the last press and hover
 * are kept for the caller to ask about afterwards.
 */
#include "host/viewer/tools/record_tool.h"

#include "host/records/page_view_port.h"
#include "host/records/plugin_tools.h"
#include "host/runtime/core/atom_table.h"

namespace verdant {

namespace {

std::int16_t ModifierBits(Qt::KeyboardModifiers modifiers) {
  std::int16_t bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= kVerdModifierShift;
  if (modifiers & Qt::ControlModifier) bits |= kVerdModifierControl;
  if (modifiers & Qt::AltModifier) bits |= kVerdModifierAlt;
  if (modifiers & Qt::MetaModifier) bits |= kVerdModifierMeta;
  return bits;
}

}  // namespace

RecordTool::RecordTool(VerdToolRecord* record) : record_(record), name_(NameOf(record)) {}

std::string RecordTool::NameOf(VerdToolRecord* record) {
  // An atom without text gives an empty name, since a std::string must not be built from null.
  const char* text = AtomText(ToolRecordType(record));
  return text != nullptr ? text : "";
}

void RecordTool::Press(const ToolPointer& pointer, ToolHost& host) {
  // Cleared first, so a record with neither press callback does not show the answer of an earlier
  // press.
  pressUsed_ = false;
  if (record_->DoPointerPress != nullptr) {
    // The page under the press goes with it, worked out here once.
    VerdPointerEvent event{};
    event.size = sizeof(VerdPointerEvent);
    event.kind = VerdPointerKind::kPress;
    event.pageView = host.pageView();
    event.x = pointer.view.x();
    event.y = pointer.view.y();
    event.page = pointer.page;
    // Off the pages, at page -1, pageX and pageY keep the zeros of the initialiser.
    if (pointer.page >= 0) {
      const auto onPage = PageViewPort::FromHandle(host.pageView(), "pressing a tool")
                              .DeviceToPagePoint(pointer.page, event.x, event.y);
      event.pageX = onPage[0];
      event.pageY = onPage[1];
    }
    event.modifiers = ModifierBits(pointer.modifiers);
    event.clickCount = static_cast<std::int16_t>(pointer.clicks);
    event.timeMs = pointer.timeMs;
    pressUsed_ = record_->DoPointerPress(record_, &event);
    // A declined event ends here too: DoClick is not tried as a second chance.
    return;
  }
  if (record_->DoClick == nullptr) return;
  pressUsed_ =
      record_->DoClick(record_, host.pageView(), pointer.view.x(), pointer.view.y(),
                       ModifierBits(pointer.modifiers), static_cast<std::int16_t>(pointer.clicks));
}

void RecordTool::Hover(const ToolPointer& pointer, ToolHost& host) {
  cursorSet_ = record_->AdjustCursor != nullptr &&
               record_->AdjustCursor(record_, host.pageView(), pointer.view.x(), pointer.view.y());
  // Puts the crosshair back, or a cursor set by an earlier hover would stay.
  if (!cursorSet_) host.SetViewCursor(cursor());
}

void RecordTool::Left() {
  if (record_->ToolNotice != nullptr) record_->ToolNotice(record_, kVerdToolNoticePointerLeft);
}

void RecordTool::Activated(bool persistent) {
  if (record_->Activate != nullptr) record_->Activate(record_, persistent ? 1 : 0);
}

void RecordTool::Deactivated() {
  if (record_->Deactivate != nullptr) record_->Deactivate(record_);
}

}  // namespace verdant
