#include "host/panels/list_progress.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>

#include <algorithm>

#include "host/runtime/text/host_text_record.h"

namespace verdant::list_progress {

namespace {

// One window at a time: the work runs on the main thread and waits for
// nothing else.
QPointer<QProgressDialog> gDialog;

void Begin(void*) {
  if (gDialog != nullptr) return;
  gDialog = new QProgressDialog(QApplication::activeWindow());
  gDialog->setObjectName(QStringLiteral("verdantProgress"));
  gDialog->setWindowTitle(QStringLiteral("Working"));
  gDialog->setLabelText(QStringLiteral("Please wait\u2026"));
  gDialog->setCancelButton(nullptr);
  gDialog->setMinimumDuration(0);
  gDialog->setAutoClose(false);
  gDialog->setAutoReset(false);
  gDialog->show();
}

void End(void*) {
  if (gDialog == nullptr) return;
  gDialog->hide();
  gDialog->deleteLater();
  gDialog = nullptr;
}

void SetDuration(std::int32_t duration, void*) {
  if (gDialog != nullptr) gDialog->setMaximum(duration > 0 ? duration : 0);
}

void SetValue(std::int32_t value, void*) {
  if (gDialog == nullptr) return;
  gDialog->setValue(std::min(value, gDialog->maximum()));
  // The event loop waits for the work: paint now, without running events
  // that could reach the work half done.
  gDialog->repaint();
}

void SetText(SXText text, void*) {
  if (gDialog == nullptr || text == nullptr) return;
  gDialog->setLabelText(QString::fromStdU16String(TextOf(text, "showing progress").units));
  gDialog->repaint();
}

constexpr VerdProgressMonitor kMonitor{
    .size = sizeof(VerdProgressMonitor),
    .BeginOperation = &Begin,
    .EndOperation = &End,
    .SetDuration = &SetDuration,
    .SetCurrentValue = &SetValue,
    .SetText = &SetText,
};

}  // namespace

const VerdProgressMonitor* GetProgressMonitor(void** outClientData) {
  if (outClientData != nullptr) *outClientData = nullptr;
  if (QApplication::activeWindow() == nullptr) return nullptr;
  return &kMonitor;
}

}  // namespace verdant::list_progress
