/*
 * Lets the user pick the file a new stamp looks like and answers with the path of a PDF. A chosen
 * PDF is passed on as it is; any other file is read as a picture and drawn onto a one-page PDF in
 * a temporary folder, whose path is given instead. The path goes into the caller's buffer only
 * when all of that has worked; a cancelled dialog answers false and leaves the buffer alone.
 */
#include "host/forms/stamp_appearance_file.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <string>

#include "host/runtime/core/host_errors.h"

namespace verdant::forms {

namespace {

constexpr const char* kOp = "Forms.ChooseAppearanceFile";

// Made on first use and kept until the program ends, when QTemporaryDir removes it with its files.
// Paths handed out from it hold no longer than that.
QTemporaryDir& PictureFolder() {
  static QTemporaryDir folder;
  if (!folder.isValid()) RaiseError(kErrGeneral, std::string(kOp) + ": no temporary folder");
  return folder;
}

/// A one-page PDF file whose page is the picture, one point per pixel.
QString PictureAsPdf(const QString& path) {
  QImageReader reader(path);
  // Applies the orientation stored in the picture, so a photo taken sideways comes out upright and
  // its width and height are those of the turned picture.
  reader.setAutoTransform(true);
  const QImage picture = reader.read();
  if (picture.isNull())
    RaiseError(kErrGeneral, std::string(kOp) + ": " + path.toStdString() +
                                " is no picture that can be read (" +
                                reader.errorString().toStdString() + ")");
  // Numbers the files picture1.pdf, picture2.pdf and so on, so a new choice never overwrites an
  // earlier one.
  static int made = 0;
  const QString out = PictureFolder().filePath(QStringLiteral("picture%1.pdf").arg(++made));
  {
    // The inner block ends the painter and then the writer, which completes the file before its
    // path is returned.
    QPdfWriter writer(out);
    // At 72 dots per inch one drawing unit is one point, so a picture of 640 by 480 pixels fills a
    // page of 640 by 480 points.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(QPageSize(QSizeF(picture.width(), picture.height()), QPageSize::Point, {},
                                 QPageSize::ExactMatch));
    QPainter painter(&writer);
    if (!painter.isActive()) RaiseError(kErrGeneral, std::string(kOp) + ": cannot write a page");
    painter.drawImage(QRectF(0, 0, picture.width(), picture.height()), picture);
  }
  return out;
}

}  // namespace

bool ChooseAppearanceFile(const char* title, char* outPath, std::size_t size) {
  return GuardHostOp(kOp, [&] {
    if (outPath == nullptr || size == 0)
      RaiseError(kErrBadParameter, std::string(kOp) + ": no room");
    // Without the window system (a batch run) a dialog would end the process.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
      RaiseError(kErrGeneral, std::string(kOp) + ": there is no window");
    QFileDialog dialog(QApplication::activeWindow(),
                       QString::fromUtf8(title == nullptr ? "" : title));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({QStringLiteral("PDF files and pictures (*.pdf *.png *.jpg *.jpeg *.bmp "
                                          "*.gif *.tif *.tiff)"),
                           QStringLiteral("All files (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    QString chosen = dialog.selectedFiles().front();
    if (QFileInfo(chosen).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) != 0)
      chosen = PictureAsPdf(chosen);
    const std::string bytes = QFileInfo(chosen).absoluteFilePath().toStdString();
    // The closing zero needs a byte too: a path of 10 bytes needs a size of at least 11. A longer
    // path is refused, not cut.
    if (bytes.size() + 1 > size) RaiseError(kErrBadParameter, std::string(kOp) + ": path too long");
    std::memcpy(outPath, bytes.c_str(), bytes.size() + 1);
    return true;
  });
}

}  // namespace verdant::forms
