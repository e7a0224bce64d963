/*
 * Lets the user pick a file to attach, save a file embedded in a document, or open one with the
 * system's program for it. Saving and opening follow one path: the bytes and name are read from
 * the file specification, the name is reduced to a plain file name, the user is asked, and the
 * bytes are written. Each operation needs a window that shows the document and raises an error
 * without one. Folders made for opened files are kept in one list for the rest of the run.
 */
#include "host/media/attachments/attachment_ops.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>
#include <vector>

#include "host/media/attachments/attachment_names.h"
#include "host/media/attachments/embedded_file.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_path.h"

namespace verdant::attachments {

namespace {

/// The window over which the dialogs show; raises when no window shows the document.
QWidget* WindowFor(VXDoc doc, const char* operation) {
  // A null document, a missing front and a document without a page view are refused alike.
  ViewerFront* front = CurrentViewerFront();
  if (doc == nullptr || front == nullptr || front->PageViewOf(doc) == nullptr)
    RaiseError(kErrGeneral, std::string(operation) + ": no window shows the document");
  // This may be null when no window of the program is active; a dialog then simply has no parent.
  return QApplication::activeWindow();
}

/// Writes the bytes whole or not at all: a failed write leaves no file.
void WriteWhole(const QString& path, const std::string& bytes) {
  // QSaveFile writes to a temporary file and puts it in place on commit, so a file already at this
  // path keeps its old contents if anything fails earlier.
  QSaveFile out(path);
  const std::string shown = path.toStdString();
  if (!out.open(QIODevice::WriteOnly))
    RaiseFileError(kFileErrDenied, shown, out.errorString().toStdString());
  // The commit is tried only after the full byte count was taken, so a short write cannot replace
  // the target.
  if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !out.commit())
    RaiseFileError(kFileErrIO, shown, out.errorString().toStdString());
}

/// Folders of opened attachments; they go when the program ends.
std::vector<std::unique_ptr<QTemporaryDir>>& OpenedFolders() {
  // Built at the first call and destroyed at program exit, when each QTemporaryDir deletes its
  // folder and what is in it.
  static std::vector<std::unique_ptr<QTemporaryDir>> folders;
  return folders;
}

}  // namespace

SXPath ChooseFileToAttach(VXDoc doc) {
  constexpr const char* kOp = "VerdViewUserInterface.ChooseFileToAttach";
  // The return type is spelled out because the lambda returns both nullptr and a path.
  return GuardHostOp(kOp, [&]() -> SXPath {
    QFileDialog dialog(WindowFor(doc, kOp), QStringLiteral("Attach File"));
    // Qt wants this option set before the other dialog properties.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Cancelling is no error: the caller gets null.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
    return NewPath(NormalPath(dialog.selectedFiles().front().toStdString()));
  });
}

bool ExtractFileAttachment(VXDoc doc, ZilObj fileSpecification) {
  constexpr const char* kOp = "VerdViewUserInterface.ExtractFileAttachment";
  return GuardHostOp(kOp, [&] {
    // Read before the dialog opens, so an object without a readable file raises at once and the
    // user is not asked for nothing.
    const EmbeddedFile file = ReadEmbeddedFile(fileSpecification, kOp);
    QWidget* window = WindowFor(doc, kOp);
    // The document's name is reduced to its last part, so "C:\docs\.profile" is proposed as
    // "profile".
    const QString proposed = QString::fromStdString(SafeFileName(file.name));
    QFileDialog dialog(window, QStringLiteral("Save Embedded File"),
                       QDir::home().filePath(proposed));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // The path is the user's choice and need not carry the proposed name. A file already there is
    // replaced as a whole.
    WriteWhole(dialog.selectedFiles().front(), file.bytes);
    return true;
  });
}

bool OpenFileAttachment(VXDoc doc, ZilObj fileSpecification) {
  constexpr const char* kOp = "VerdViewUserInterface.OpenFileAttachment";
  return GuardHostOp(kOp, [&] {
    const EmbeddedFile file = ReadEmbeddedFile(fileSpecification, kOp);
    QWidget* window = WindowFor(doc, kOp);
    const QString name = QString::fromStdString(SafeFileName(file.name));
    // A file from a document may do harm when opened: the user decides.
    const auto answer = QMessageBox::question(
        window, QStringLiteral("Open File"),
        QStringLiteral("Open the attached file \"%1\"? Files can contain programs or "
                       "scripts that harm your computer; open only files from people "
                       "you trust.")
            .arg(name),
        QMessageBox::Open | QMessageBox::Cancel, QMessageBox::Cancel);
    // Cancel is the default button, so dismissing the question counts as a refusal and nothing has
    // been written yet.
    if (answer != QMessageBox::Open) return false;
    // A new folder for each opening keeps two attachments of the same name apart.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
      RaiseFileError(kFileErrIO, QDir::tempPath().toStdString(), "no private folder can be made");
    const QString path = folder->filePath(name);
    WriteWhole(path, file.bytes);
    // The folder must be handed to the list before the function returns: the started program reads
    // the file later, and a folder still owned here would be deleted on return.
    OpenedFolders().push_back(std::move(folder));
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path))) return true;
    QMessageBox::warning(window, QStringLiteral("Open File"),
                         QStringLiteral("No program could be started to open \"%1\".").arg(name));
    // The folder stays in the list even when no program started, and goes at exit like the others.
    return false;
  });
}

}  // namespace verdant::attachments
