#include "installer/ui/installer_dialogs.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "installer/core/install_log.h"
#include "installer/core/installer_texts.h"
#include "installer/ui/dialog_answers.h"

namespace patchwell {

namespace {

// Clicks `button` as soon as its window runs, when the run gives an answer for it.
void ClickSoon(QAbstractButton* button) {
  QTimer::singleShot(0, button, [button] { button->click(); });
}

// Asks with a message box of two buttons; the answers are "first" and "second" by name.
bool AskTwoWay(const QString& name, const QString& title, const QString& text, const QString& first,
               const QString& second, const QString& firstAnswer, const QString& secondAnswer) {
  QMessageBox box(QMessageBox::Warning, title, text);
  QPushButton* yes = box.addButton(first, QMessageBox::AcceptRole);
  QPushButton* no = box.addButton(second, QMessageBox::RejectRole);
  box.setDefaultButton(yes);
  const std::optional<QString> answer = DialogAnswers::Take(name, secondAnswer);
  if (answer) ClickSoon(*answer == firstAnswer ? yes : no);
  box.exec();
  const bool chose = box.clickedButton() == yes;
  Log(name + ": \"" + title + "\": " + text + " -> " + (chose ? firstAnswer : secondAnswer));
  return chose;
}

// Lists folders, and the files that the installer would accept.
class ProgramFilter : public QSortFilterProxyModel {
 public:
  explicit ProgramFilter(std::function<bool(const QString&)> accepts)
      : accepts_(std::move(accepts)) {}

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const QModelIndex index = sourceModel()->index(row, 0, parent);
    const QString path = index.data(QFileSystemModel::FilePathRole).toString();
    const QFileInfo info(path);
    return info.isDir() || accepts_(path);
  }

 private:
  std::function<bool(const QString&)> accepts_;
};

}  // namespace

void ShowAlert(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Information, title, text);
  QPushButton* ok = box.addButton(Text("OK"), QMessageBox::AcceptRole);
  if (DialogAnswers::Take(QStringLiteral("alert"), QStringLiteral("ok"))) ClickSoon(ok);
  Log("alert: \"" + title + "\": " + text);
  box.exec();
}

bool AskToQuitApplications() {
  return AskTwoWay(QStringLiteral("quit-apps"), Text("Quit Korvo Apps Title"),
                   Text("Quit Korvo Apps Message"), Text("Continue"), Text("Cancel"),
                   QStringLiteral("continue"), QStringLiteral("cancel"));
}

bool AskToAcceptLicence(const QString& htmlPath) {
  QDialog dialog;
  dialog.setWindowTitle(Text("Licence Title"));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(Text("Licence Prompt")));
  auto* text = new QTextBrowser;
  QFile file(htmlPath);
  if (file.open(QIODevice::ReadOnly)) text->setHtml(QString::fromUtf8(file.readAll()));
  text->setMinimumSize(520, 360);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox;
  QPushButton* agree = buttons->addButton(Text("Agree"), QDialogButtonBox::AcceptRole);
  QPushButton* disagree = buttons->addButton(Text("Disagree"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  const std::optional<QString> answer =
      DialogAnswers::Take(QStringLiteral("licence"), QStringLiteral("decline"));
  if (answer) ClickSoon(*answer == QLatin1String("accept") ? agree : disagree);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  Log("licence: " + htmlPath + " -> " + (accepted ? "accepted" : "declined"));
  return accepted;
}

QString ChooseProgram(const QString& defaultPath, const QString& appName,
                      const std::function<bool(const QString&)>& accepts) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setWindowTitle(Text("Choose application to update", appName));
  dialog.setLabelText(QFileDialog::Accept, Text("OK", appName));
  dialog.setProxyModel(new ProgramFilter(accepts));
  if (!defaultPath.isEmpty()) {
    dialog.setDirectory(QFileInfo(defaultPath).absolutePath());
    dialog.selectFile(QFileInfo(defaultPath).fileName());
  }
  QString chosen;
  const std::optional<QString> answer =
      DialogAnswers::Take(QStringLiteral("choose"), QStringLiteral("cancel"));
  if (answer) {
    QTimer::singleShot(0, &dialog, [&dialog, &chosen, answer] {
      if (*answer == QLatin1String("cancel")) {
        dialog.reject();
        return;
      }
      chosen = *answer == QLatin1String("default") ? QString() : *answer;
      static_cast<QDialog&>(dialog).done(QDialog::Accepted);  // the answer stands as given
    });
  }
  if (dialog.exec() != QDialog::Accepted) {
    Log("choose: cancelled");
    return {};
  }
  if (chosen.isEmpty() && !dialog.selectedFiles().isEmpty())
    chosen = dialog.selectedFiles().front();
  if (chosen.isEmpty()) chosen = defaultPath;
  Log("choose: " + chosen);
  return chosen;
}

ProgressWindow::ProgressWindow(const QString& appName) {
  setWindowTitle(Text("Progress Title", appName));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(Text("Progress Message", appName)));
  auto* bar = new QProgressBar;
  bar->setRange(0, 0);  // busy: the script tells no progress
  bar->setMinimumWidth(360);
  layout->addWidget(bar);
}

}  // namespace patchwell
