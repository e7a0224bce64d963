#include "host/viewer/reports/report_window_ops.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "host/document/model/model_document.h"
#include "host/records/view_ops.h"
#include "host/records/viewer_front.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::report_window_ops {

namespace {

constexpr const char* kOp = "VerdView.OpenDocCopyInWindow";
// Longest file name the copy gets before ".pdf" and its number.
constexpr int kLongestName = 96;

/// The folder of the copies, removed with everything in it at exit (a
/// window reads its file while it is open).
const QDir& CopiesFolder() {
  static const std::unique_ptr<QTemporaryDir> folder = [] {
    auto made = std::make_unique<QTemporaryDir>(QDir::temp().filePath("verdant-reports-XXXXXX"));
    if (!made->isValid())
      RaiseError(kErrGeneral, std::string(kOp) +
                                  ": no folder for the copy: " + made->errorString().toStdString());
    return made;
  }();
  static const QDir dir(folder->path());
  return dir;
}

/// The title as a file name: no separators or control characters, not
/// hidden, not too long; a title of none of these is "Report".
QString FileNameOf(const char* title) {
  QString name;
  for (const QChar c : QString::fromUtf8(title))
    name +=
        (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            ? QLatin1Char(' ')
            : c;
  name = name.simplified().left(kLongestName);
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  return name.isEmpty() ? QStringLiteral("Report") : name;
}

/// A path in the copies' folder that no earlier copy took.
QString FreePath(const QString& name) {
  const QDir& folder = CopiesFolder();
  QString path = folder.filePath(name + QStringLiteral(".pdf"));
  for (int n = 2; QFileInfo::exists(path); ++n)
    path = folder.filePath(QStringLiteral("%1 %2.pdf").arg(name).arg(n));
  return path;
}

}  // namespace

PDDoc OpenDocCopyInWindow(PDDoc doc, const char* title) {
  return GuardHostOp(kOp, [&] {
    if (doc == nullptr) RaiseError(kErrBadParameter, std::string(kOp) + ": no document");
    if (title == nullptr || *title == '\0')
      RaiseError(kErrBadParameter, std::string(kOp) + ": no title");
    ViewerFront* front = CurrentViewerFront();
    if (front == nullptr)
      RaiseError(kErrGeneral, std::string(kOp) + ": there is no window to show the document in");
    const std::string path = FreePath(FileNameOf(title)).toStdString();
    SaveDocument(doc, path, false);
    const VXDoc shown = front->OpenUntitledWindow(path);
    if (shown == nullptr)
      RaiseError(kErrGeneral, std::string(kOp) + ": the copy " + path + " could not be opened");
    return view_ops::PDDocOfDoc(shown);
  });
}

}  // namespace verdant::report_window_ops
