/*
 * Shows a modal progress bar for the object's lifetime and pumps events at each step, so that a
 * press on Stop is noticed between steps.
 */
#include "host/compare/compare_progress.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressDialog>

namespace verdant::compare {

namespace {

/// The name tests and assistive tools find the bar by.
constexpr const char* kObjectName = "DocCompareProgress";

}  // namespace

CompareProgress::CompareProgress(const QString& instruction, int steps) {
  // Without a widget application no dialog is made, and Advance then always lets the work go on.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
  front_ = QApplication::activeWindow();
  dialog_ = std::make_unique<QProgressDialog>(
      instruction, QApplication::translate("verdant", "Stop"), 0, steps, front_.data());
  dialog_->setObjectName(kObjectName);
  dialog_->setWindowTitle(QApplication::translate("verdant", "Comparing documents"));
  dialog_->setWindowModality(Qt::ApplicationModal);
  // Shows the bar without Qt's usual delay.
  dialog_->setMinimumDuration(0);
  // Otherwise Qt would reset and hide the bar on reaching the last step.
  dialog_->setAutoClose(false);
  dialog_->setAutoReset(false);
  dialog_->setValue(0);
}

CompareProgress::~CompareProgress() {
  dialog_.reset();
  // The QPointer is null if that window was destroyed meanwhile.
  if (front_ != nullptr) front_->activateWindow();
}

bool CompareProgress::Advance(int step) {
  if (dialog_ == nullptr) return true;
  dialog_->setValue(step);
  QCoreApplication::processEvents();
  return !dialog_->wasCanceled();
}

}  // namespace verdant::compare
