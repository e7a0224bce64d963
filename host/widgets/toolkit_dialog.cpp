#include "host/widgets/toolkit_dialog.h"

#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <string>
#include <unordered_set>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/radio_tab_stops.h"
#include "host/widgets/toolkit_item.h"

namespace verdant::widgets {

namespace {

std::unordered_set<const ToolkitDialog*>& LiveDialogs() {
  static std::unordered_set<const ToolkitDialog*> live;
  return live;
}

}  // namespace

ToolkitDialog::ToolkitDialog(std::int32_t resource, std::int32_t style, QWidget* parent)
    : QDialog(parent), resource_(resource), style_(style), content_(new QWidget(this)) {
  LiveDialogs().insert(this);
  setObjectName(QStringLiteral("dialog%1").arg(resource));
}

ToolkitDialog::~ToolkitDialog() {
  // The destroy procedure comes first, while From still accepts the handle and the items are still
  // listed. The child widgets are deleted later by the base destructor, when items_ is gone, so
  // the items must be detached in this body.
  RunDestroyProc();
  LiveDialogs().erase(this);
  // Items still inside die with the widgets; those moved out live on.
  for (ToolkitItem* item : items_) item->LeaveDialog();
  items_.clear();
}

ToolkitDialog& ToolkitDialog::From(ZDMDialog dialog, const char* what) {
  auto* found = reinterpret_cast<ToolkitDialog*>(dialog);
  // The pointer is only compared until the set is known to hold it, so a stale handle is not read
  // through.
  if (found == nullptr || !LiveDialogs().contains(found))
    RaiseError(kErrBadParameter, std::string(what) + ": not a live dialog");
  return *found;
}

void ToolkitDialog::ForgetItem(ToolkitItem* item) {
  std::erase(items_, item);
  // Otherwise Escape could press an item that no longer exists.
  if (cancelItem_ == item) cancelItem_ = nullptr;
}

ToolkitItem* ToolkitDialog::ItemNumbered(std::int32_t number) const {
  // -1 asks for the first item in layout order. Where numbers repeat, the earliest item wins.
  if (number == -1) return items_.empty() ? nullptr : items_.front();
  for (ToolkitItem* item : items_)
    if (item->number() == number) return item;
  return nullptr;
}

ToolkitItem* ToolkitDialog::ItemCoded(std::int32_t code) const {
  for (ToolkitItem* item : items_)
    if (item->code() == code) return item;
  return nullptr;
}

std::function<void(ToolkitDialog&)>& StandIn() {
  static std::function<void(ToolkitDialog&)> standIn;
  return standIn;
}

void ToolkitDialog::SetStandIn(std::function<void(ToolkitDialog&)> standIn) {
  StandIn() = std::move(standIn);
}

std::int32_t ToolkitDialog::Run() {
  if (endBeforeRun_) {
    const std::int32_t number = *endBeforeRun_;
    // Used up at once, so a later Run shows the dialog again.
    endBeforeRun_.reset();
    ended_ = true;
    endedWith_ = number;
    return number;
  }
  running_ = true;
  ended_ = false;
  endedWith_ = kZDMCancelItem;
  if (StandIn()) {
    StandIn()(*this);
  } else {
    exec();
  }
  running_ = false;
  return endedWith_;
}

void ToolkitDialog::EndWith(std::int32_t number) {
  if (ended_ && !isVisible()) return;  // a stand-in's run ends once
  ended_ = true;
  endedWith_ = number;
  // Calls done directly: the overridden reject would come back to EndWith.
  done(number == kZDMCancelItem ? QDialog::Rejected : QDialog::Accepted);
}

void ToolkitDialog::reject() {
  // Escape and the close box end the dialog as its Cancel item would, or
  // press the item made the cancel item.
  if (!running_) return;
  if (cancelItem_ != nullptr &&
      std::find(items_.begin(), items_.end(), cancelItem_) != items_.end()) {
    // The press goes through the item's own notify procedure, which may leave the dialog open, so
    // no end is forced here.
    cancelItem_->UserChanged();
    return;
  }
  EndWith(kZDMCancelItem);
}

void ToolkitDialog::SetDefaultItem(ToolkitItem* item) {
  // Every button is set, not just the chosen one, so the former default loses its role; null
  // leaves none.
  for (ToolkitItem* each : items_)
    if (auto* button = qobject_cast<QPushButton*>(each->widget())) button->setDefault(each == item);
}

void ToolkitDialog::RunDestroyProc() {
  if (destroying_) return;
  // Set before the call, so a procedure that gets back here, or moves the dialog, starts neither a
  // second destroy call nor a notification.
  destroying_ = true;
  if (destroyProc != nullptr) destroyProc(handle());  // never throws
  destroyProc = nullptr;
  notifyProc = nullptr;
}

void ToolkitDialog::SetBoundsQuietly(const QRect& frame) {
  quiet_ = true;
  setGeometry(frame);
  quiet_ = false;
}

void ToolkitDialog::NotifyDialog(const char* type) {
  if (quiet_ || destroying_ || !isVisible()) return;
  // A null item marks the dialog itself as the source. The notifier lives on the stack, so its
  // handle holds for this call only.
  ToolkitNotifier notifier{nullptr, type};
  if (notifyProc != nullptr) notifyProc(handle(), notifier.handle());
}

void ToolkitDialog::showEvent(QShowEvent* event) {
  if (beforeShow) beforeShow(*this);
  KeepRadioTabStops(*this);
  QDialog::showEvent(event);
}

void ToolkitDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  NotifyDialog(kZDMWindowMovedNotifier);
}

void ToolkitDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The content is resized before the notification, so the procedure already finds the new size.
  content_->resize(event->size());
  NotifyDialog(kZDMBoundsChangedNotifier);
}

}  // namespace verdant::widgets
