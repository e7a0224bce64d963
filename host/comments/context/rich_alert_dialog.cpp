#include "host/comments/context/rich_alert_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <functional>
#include <string>

#include "host/guard/event_guard.h"
#include "host/records/viewer_front.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/alerts/rich_alert_ops.h"

namespace verdant {

namespace {

constexpr int kDialogWidth = 420;
constexpr int kTipInset = 32;  // from the window's corner, clear of its scroll bars
constexpr const char* kUsualBoxLabel = "Don't show this message again";

QLabel* Paragraph(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

/// An entry: its header in bold on a line of its own, its text below,
/// both after a bullet when it has one.
QLabel* EntryLabel(const RichAlertRequest::Entry& entry, QWidget* parent) {
  QString html;
  if (entry.bullet) html += QStringLiteral("&#8226; ");
  if (!entry.header.empty())
    html +=
        QStringLiteral("<b>%1</b><br>").arg(QString::fromStdString(entry.header).toHtmlEscaped());
  html += QString::fromStdString(entry.text).toHtmlEscaped().replace('\n', QStringLiteral("<br>"));
  auto* label = new QLabel(html, parent);
  label->setTextFormat(Qt::RichText);
  label->setWordWrap(true);
  return label;
}

QDialogButtonBox::ButtonRole RoleOf(std::size_t index) {
  static constexpr QDialogButtonBox::ButtonRole kRoles[] = {
      QDialogButtonBox::AcceptRole, QDialogButtonBox::RejectRole, QDialogButtonBox::ActionRole};
  return index < std::size(kRoles) ? kRoles[index] : QDialogButtonBox::ActionRole;
}

/// The window of the document whose alert scope is open, else the active one.
QWidget* ParentWindow() {
  ViewerFront* front = CurrentViewerFront();
  const VXDoc scope = CurrentAlertScope();
  QWidget* owner = scope != nullptr && front != nullptr ? front->WindowWidgetOf(scope) : nullptr;
  return owner != nullptr ? owner : QApplication::activeWindow();
}

/// Fills the dialog; `choose` hears the index of the button pressed.
QCheckBox* FillDialog(QDialog& dialog, const RichAlertRequest& request,
                      const std::function<void(int)>& choose) {
  dialog.setObjectName(QStringLiteral("RichAlert"));
  dialog.setWindowTitle(QString::fromStdString(request.title));
  dialog.setMinimumWidth(kDialogWidth);
  auto* layout = new QVBoxLayout(&dialog);
  if (!request.message.empty())
    layout->addWidget(Paragraph(QString::fromStdString(request.message), &dialog));
  for (const RichAlertRequest::Entry& entry : request.entries)
    layout->addWidget(EntryLabel(entry, &dialog));
  for (const std::string& line : request.list)
    layout->addWidget(Paragraph(QString::fromStdString(line), &dialog));
  QCheckBox* check = nullptr;
  if (request.checkBoxShown) {
    const std::string& label =
        request.checkBoxLabel.empty() ? std::string(kUsualBoxLabel) : request.checkBoxLabel;
    check = new QCheckBox(QString::fromStdString(label), &dialog);
    check->setChecked(request.checked);
    layout->addWidget(check);
  }
  auto* buttons = new QDialogButtonBox(&dialog);
  for (std::size_t i = 0; i < request.buttons.size(); ++i) {
    QPushButton* button = buttons->addButton(QString::fromStdString(request.buttons[i]), RoleOf(i));
    if (i == 0) button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &dialog,
                     [choose, i] { choose(static_cast<int>(i)); });
  }
  layout->addWidget(buttons);
  return check;
}

/// The tip shown now, if any: a second request while it is open shows no second one.
QPointer<QDialog>& OpenTip() {
  static QPointer<QDialog> tip;
  return tip;
}

/// A tip stays beside the work, at the bottom right of the window (clear of
/// the toolbars and the top of the page, where work starts), without
/// taking the keyboard or the pointer from it: the click, double-click or
/// typing that follow the command that showed it reach the page.
std::optional<int> ShowTip(const RichAlertRequest& request) {
  if (OpenTip() != nullptr) return 0;
  QWidget* window = ParentWindow();
  auto* dialog = new QDialog(window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setAttribute(Qt::WA_ShowWithoutActivating);
  dialog->setWindowFlag(Qt::Tool);
  dialog->setModal(false);
  QCheckBox* check = FillDialog(*dialog, request, [dialog](int) { dialog->close(); });
  const std::string key = request.dontShowAgainKey;
  if (check != nullptr && !key.empty())
    QObject::connect(check, &QCheckBox::toggled, dialog, [key](bool checked) {
      RunGuarded(nullptr, "keeping the tip's \"don't show again\"",
                 [&] { PutDontShowAgain(key.c_str(), checked ? 1 : 0); });
    });
  OpenTip() = dialog;
  dialog->adjustSize();
  if (window != nullptr) {
    const QRect frame = window->geometry();
    dialog->move(frame.right() - dialog->width() - kTipInset,
                 frame.bottom() - dialog->height() - kTipInset);
  }
  dialog->show();
  return 0;
}

std::optional<int> ShowDialog(RichAlertRequest& request) {
  if (request.tip) return ShowTip(request);
  QDialog dialog(ParentWindow());
  std::optional<int> chosen;
  QCheckBox* check = FillDialog(dialog, request, [&dialog, &chosen](int index) {
    chosen = index;
    dialog.done(QDialog::Accepted);
  });
  dialog.exec();
  if (check != nullptr) request.checked = check->isChecked();
  return chosen;
}

}  // namespace

void InstallRichAlertDialog() { SetRichAlertPresenter(&ShowDialog); }

}  // namespace verdant
