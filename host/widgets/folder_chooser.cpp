/*
 * Runs a modal Qt folder dialog and copies the chosen path to the caller's buffer as
 * zero-terminated UTF-8. Argument checks, the dialog and the copy all run inside GuardHostOp, and
 * the buffer is written only once a folder is accepted and known to fit.
 */
#include "host/widgets/folder_chooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <cstring>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/window_system.h"

namespace verdant::widgets {

bool ChooseFolder(const char* prompt, const char* initialFolder, char* out, std::int32_t capacity) {
  constexpr const char* kOp = "VerdViewUserInterface.ChooseFolder";
  return GuardHostOp(kOp, [&] {
    if (prompt == nullptr || out == nullptr || capacity <= 0)
      RaiseError(kErrBadParameter, std::string(kOp) + ": no prompt or no room for the folder");
    RequireWindowSystem(kOp);
    // A modal dialog that is already open comes first, so the chooser belongs to it and not to the
    // window behind it.
    QWidget* parent = QApplication::activeModalWidget();
    if (parent == nullptr) parent = QApplication::activeWindow();
    const QString start = initialFolder != nullptr && *initialFolder != '\0'
                              ? QString::fromUtf8(initialFolder)
                              : QDir::homePath();
    QFileDialog dialog(parent, QString::fromUtf8(prompt), start);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    const std::string folder = QDir::cleanPath(dialog.selectedFiles().front()).toStdString();
    // Counts UTF-8 bytes plus the closing zero: a 10-byte path needs a capacity of 11. A longer
    // path raises rather than being cut, as a shortened path would name another folder.
    if (folder.size() + 1 > static_cast<std::size_t>(capacity))
      RaiseError(kErrBadParameter, std::string(kOp) + ": the folder's path is too long");
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
  });
}

}  // namespace verdant::widgets
