#include "host/widgets/view_window.h"

#include <QAbstractScrollArea>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <string>
#include <unordered_set>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"

namespace verdant::widgets {

namespace {

std::unordered_set<const ViewWindow*>& LiveWindows() {
  static std::unordered_set<const ViewWindow*> live;
  return live;
}

}  // namespace

ViewWindow::ViewWindow(const QString& title, QWidget* parent) : QDialog(parent) {
  LiveWindows().insert(this);
  setWindowTitle(title);
  setObjectName(QStringLiteral("viewWindow"));
  body_ = new QWidget;
  content_ = new HostView(body_, ViewKind::kFlip, 0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(body_);
}

ViewWindow::~ViewWindow() {
  LiveWindows().erase(this);
  if (!byOwner_ && eventProc != nullptr) eventProc(handle(), kVXWindowDestroyed, eventData);
}

ViewWindow& ViewWindow::From(VXWindow window, const char* what) {
  auto* found = reinterpret_cast<ViewWindow*>(window);
  if (found == nullptr || !LiveWindows().contains(found))
    RaiseError(kErrBadParameter, std::string(what) + ": not a live window");
  return *found;
}

ViewWindow* ViewWindow::Containing(const QWidget* widget) {
  auto* window = widget == nullptr ? nullptr : dynamic_cast<ViewWindow*>(widget->window());
  return window != nullptr && LiveWindows().contains(window) ? window : nullptr;
}

void ViewWindow::DestroyByOwner() {
  byOwner_ = true;
  EndModal();
  deleteLater();  // it may be destroyed from inside its own run or procedures
  hide();
  LiveWindows().erase(this);
}

void ViewWindow::RunModal() {
  if (modal_) RaiseError(kErrBadParameter, "RunModal: the window runs already");
  modal_ = true;
  hide();  // a window shown modeless becomes modal only when shown anew
  exec();
  modal_ = false;
}

void ViewWindow::EndModal() {
  if (modal_) done(QDialog::Accepted);
}

void ViewWindow::ItemHit(HostView& item) {
  if (itemHitProc != nullptr) itemHitProc(kVXItemHit, item.handle(), itemHitData);
}

void ViewWindow::closeEvent(QCloseEvent* event) {
  // The owner decides what the close box does; without one the window hides.
  if (eventProc == nullptr) {
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
  eventProc(handle(), kVXWindowCloseAsked, eventData);
}

void ViewWindow::showEvent(QShowEvent* event) {
  PlaceContent();
  QDialog::showEvent(event);
}

void ViewWindow::resizeEvent(QResizeEvent* event) {
  PlaceContent();
  QDialog::resizeEvent(event);
  if (eventProc != nullptr) eventProc(handle(), kVXWindowResized, eventData);
}

void ViewWindow::PlaceContent() {
  // Lists, trees and text areas can use any height, wherever they sit (a
  // splitter hides what its panes want from the layout).
  const QLayout* inside = body_->layout();
  const bool grows = (inside != nullptr && (inside->expandingDirections() & Qt::Vertical) != 0) ||
                     body_->findChild<QAbstractScrollArea*>() != nullptr;
  const Qt::Alignment wanted = grows ? Qt::Alignment() : Qt::AlignTop;
  if (layout()->itemAt(0) != nullptr && layout()->itemAt(0)->alignment() != wanted)
    layout()->setAlignment(body_, wanted);
}

void ViewWindow::reject() {
  if (eventProc == nullptr) {
    QDialog::reject();
    return;
  }
  eventProc(handle(), kVXWindowCloseAsked, eventData);  // Escape is the close box
}

}  // namespace verdant::widgets
