#include "host/comments/context/rich_alert_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/records/viewer_front.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/alerts/rich_alert_ops.h"

namespace verdant {

namespace {

constexpr int kDialogWidth = 420;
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

std::optional<int> ShowDialog(RichAlertRequest& request) {
  QDialog dialog(ParentWindow());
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
  std::optional<int> chosen;
  for (std::size_t i = 0; i < request.buttons.size(); ++i) {
    QPushButton* button = buttons->addButton(QString::fromStdString(request.buttons[i]), RoleOf(i));
    if (i == 0) button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, &chosen, i] {
      chosen = static_cast<int>(i);
      dialog.done(QDialog::Accepted);
    });
  }
  layout->addWidget(buttons);
  dialog.exec();
  if (check != nullptr) request.checked = check->isChecked();
  return chosen;
}

}  // namespace

void InstallRichAlertDialog() { SetRichAlertPresenter(&ShowDialog); }

}  // namespace verdant
