// The window's File > Export Comments and Import Comments: the document's
// comments to an FDF file and back.
#include <QFileDialog>
#include <QMessageBox>

#include "host/document/fdf/fdf_files.h"
#include "host/guard/event_guard.h"
#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"

namespace verdant {

namespace {

const QString kFdfFilter = QStringLiteral("FDF files (*.fdf);;All files (*)");

/// Asks for an FDF file; empty when the user cancels.
QString ChooseFdf(QWidget* parent, QFileDialog::AcceptMode mode, const QString& title,
                  const QString& start) {
  // Qt's own dialog is used on every platform. Cancelling or an empty selection gives an empty
  // string, which both callers take as "do nothing".
  QFileDialog dialog(parent, title, start, kFdfFilter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(mode);
  // Opening demands a file that exists; saving must accept a name that does not exist yet.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  if (mode == QFileDialog::AcceptSave) {
    dialog.setDefaultSuffix(QStringLiteral("fdf"));
    // Names the file itself in the dialog. An untitled document passes an empty start, and then no
    // name is filled in.
    if (!start.isEmpty()) dialog.selectFile(start);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

/// "report.pdf" becomes "report.fdf" beside it.
QString FdfBeside(const QString& pdfPath) {
  // The dot counts only when it comes after the last slash, so a dotted folder is not cut:
  // "/a.b/report" has its dot at 2 and its slash at 4 and becomes "/a.b/report.fdf". With neither,
  // both are -1 and the suffix is simply appended.
  const int dot = pdfPath.lastIndexOf(QLatin1Char('.'));
  const int slash = pdfPath.lastIndexOf(QLatin1Char('/'));
  return (dot > slash ? pdfPath.left(dot) : pdfPath) + QStringLiteral(".fdf");
}

}  // namespace

// Does nothing without a document or when the dialog is cancelled. The suggested name lies beside
// the document's save path.
void ViewerWindow::ExportComments() {
  if (document_ == nullptr) return;
  const QString start =
      document_->untitled() ? QString() : FdfBeside(QString::fromStdString(document_->savePath()));
  const QString path =
      ChooseFdf(this, QFileDialog::AcceptSave, QStringLiteral("Export Comments"), start);
  if (path.isEmpty()) return;
  RunGuarded(this, "The comments could not be exported",
             [&] { fdf::ExportCommentsToFile(document_->doc(), path.toStdString()); });
}

void ViewerWindow::ImportComments() {
  if (document_ == nullptr) return;
  const QString path =
      ChooseFdf(this, QFileDialog::AcceptOpen, QStringLiteral("Import Comments"), {});
  if (path.isEmpty()) return;
  // Zeroed and declared outside the guarded call, so the counts can be read after the lambda has
  // filled them by reference.
  PDImportResult result{};
  const bool done = RunGuarded(this, "The comments could not be imported", [&] {
    result = fdf::ImportCommentsFromFile(document_->doc(), path.toStdString());
  });
  // Runs whether or not the import succeeded; the two messages below need it to have succeeded,
  // and both may appear, one after the other.
  Refresh();
  if (done && result.skippedPages > 0) {
    QMessageBox::warning(this, QStringLiteral("Import Comments"),
                         QStringLiteral("%1 comment(s) in %2 belong to pages this document does "
                                        "not have and were not imported.")
                             .arg(result.skippedPages)
                             .arg(path));
  }
  if (done && result.renamed > 0) {
    QMessageBox::information(this, QStringLiteral("Import Comments"),
                             QStringLiteral("%1 comment(s) in %2 had the name of another comment "
                                            "of the same page and were imported under new names.")
                                 .arg(result.renamed)
                                 .arg(path));
  }
}

}  // namespace verdant
