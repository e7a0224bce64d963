#include "file_choosers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include <string>

#include "host_errors.h"
#include "served_path.h"

namespace verdant::choosers {

namespace {

QString Filter(const char* label, const char* extension) {
  if (extension == nullptr || extension[0] == '\0')
    RaiseError(kErrBadParameter, "a file chooser needs the extension of its files");
  const QString type = QString::fromUtf8(extension);
  const QString shown = label != nullptr && label[0] != '\0' ? QString::fromUtf8(label) : type;
  return shown + QStringLiteral(" (*.") + type + QStringLiteral(")");
}

}  // namespace

SXPath ChooseSaveFile(const char* filterLabel, const char* extension, const char* proposedName) {
  return GuardHostOp("VerdViewUserInterface.ChooseSaveFile", [&]() -> SXPath {
    QFileDialog dialog(QApplication::activeWindow(), QString(), QDir::homePath(),
                       Filter(filterLabel, extension));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QString::fromUtf8(extension));
    if (proposedName != nullptr) dialog.selectFile(QString::fromUtf8(proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
    return NewPath(NormalPath(dialog.selectedFiles().front().toStdString()));
  });
}

std::int32_t ChooseOpenFiles(const char* filterLabel, const char* extension,
                             VerdChosenFileProc proc, void* clientData) {
  return GuardHostOp("VerdViewUserInterface.ChooseOpenFiles", [&]() -> std::int32_t {
    if (proc == nullptr) RaiseError(kErrBadParameter, "ChooseOpenFiles needs a procedure");
    QFileDialog dialog(QApplication::activeWindow(), QString(), QDir::homePath(),
                       Filter(filterLabel, extension));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted) return 0;
    std::int32_t count = 0;
    for (const QString& file : dialog.selectedFiles()) {
      const std::string path = NormalPath(file.toStdString());
      ++count;
      if (!proc(path.c_str(), clientData)) break;
    }
    return count;
  });
}

}  // namespace verdant::choosers
