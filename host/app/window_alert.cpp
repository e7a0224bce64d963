#include "host/app/window_alert.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <map>

#include "host/runtime/alerts/alert_ops.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"

namespace verdant {

namespace {

QMessageBox::Icon IconOf(std::int32_t iconType) {
  switch (iconType) {
    case kVerdAlertStop:
      return QMessageBox::Critical;
    case kVerdAlertCaution:
      return QMessageBox::Warning;
    case kVerdAlertQuestion:
      return QMessageBox::Question;
    default:
      return QMessageBox::Information;
  }
}

/// The role that places a button where the platform puts its kind.
QMessageBox::ButtonRole RoleOf(std::size_t index, std::size_t count) {
  if (index == 0) return QMessageBox::AcceptRole;
  if (index == 1 && count == 3) return QMessageBox::DestructiveRole;
  return QMessageBox::RejectRole;
}

/// The window of the document the alert belongs to, else the active one.
QWidget* ParentOf(const AlertRequest& request) {
  for (ViewerWindow* window : ViewerWindow::All())
    if (request.scope != nullptr && window->documentHandle() == request.scope) return window;
  return QApplication::activeWindow();
}

/// An alert of a document names it, wherever it shows.
QString TitleOf(const AlertRequest& request) {
  QString title = QString::fromStdString(request.title);
  for (ViewerWindow* window : ViewerWindow::All())
    if (request.scope != nullptr && window->documentHandle() == request.scope)
      title += QStringLiteral(" \u2014 ") + window->document()->displayName();
  return title;
}

std::int32_t ShowDialog(AlertRequest& request) {
  // Work that ends as the program ends, its windows gone: the line says it,
  // answered as a closed dialog is.
  if (QApplication::instance() == nullptr) {
    std::fprintf(stderr, "verdant: %s\n", request.message.c_str());
    return request.buttons.empty() ? 0 : request.buttons.back().first;
  }
  QMessageBox box(IconOf(request.iconType), TitleOf(request),
                  QString::fromStdString(request.message), QMessageBox::NoButton,
                  ParentOf(request));
  std::map<QAbstractButton*, std::int32_t> numbers;
  for (std::size_t i = 0; i < request.buttons.size(); ++i) {
    const auto& [number, label] = request.buttons[i];
    QPushButton* button =
        box.addButton(QString::fromStdString(label), RoleOf(i, request.buttons.size()));
    numbers[button] = number;
    if (i == 0) box.setDefaultButton(button);
  }
  // Closing the dialog answers as its last button does.
  box.setEscapeButton(box.buttons().isEmpty() ? nullptr : box.buttons().last());
  if (request.checkBoxShown) {
    auto* check = new QCheckBox(QString::fromStdString(request.checkBoxText), &box);
    check->setChecked(request.checked);
    box.setCheckBox(check);
  }
  box.exec();
  if (request.checkBoxShown) request.checked = box.checkBox()->isChecked();
  const auto chosen = numbers.find(box.clickedButton());
  return chosen != numbers.end() ? chosen->second : request.buttons.back().first;
}

}  // namespace

void InstallWindowAlerts() { SetAlertPresenter(&ShowDialog); }

}  // namespace verdant
