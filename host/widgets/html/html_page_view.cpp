/*
 * Shows an HTML page in a Qt text browser and writes pages as PDF, with one rule for what a page
 * may load. Shown or printed, the page's document asks loadResource, which goes through
 * ReadResource to MayRead. On screen the answer hangs on folder_: LoadFile sets it, ShowPage
 * empties it, and an empty folder refuses every resource. A clicked link is handed to the callback
 * stored by SetNavigation instead of being opened.
 */
#include "host/widgets/html/html_page_view.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/widgets/host_view.h"

namespace verdant::widgets {

namespace {

/// The bytes of a resource a page may read, or nothing.
QVariant ReadResource(const QString& folder, int type, const QUrl& name) {
  if (type != QTextDocument::ImageResource && type != QTextDocument::StyleSheetResource) return {};
  if (!HTMLPageView::MayRead(folder, name)) return {};
  const QString relative =
      name.isLocalFile() ? QDir(folder).relativeFilePath(name.toLocalFile()) : name.path();
  QFile file(QDir(folder).filePath(relative));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

/// A document for printing that reads as the view does.
class PrintedPage : public QTextDocument {
 public:
  explicit PrintedPage(QString folder) : folder_(std::move(folder)) {}

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    return ReadResource(folder_, type, name);
  }

 private:
  QString folder_;
};

}  // namespace

HTMLPageView::HTMLPageView() {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setObjectName(QStringLiteral("trackerPage"));
  // The callback is looked up at the click, so SetNavigation may come later or change it. The
  // encoded text lives only until the callback returns.
  connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    if (navigate_ == nullptr) return;
    const QByteArray text = url.toString(QUrl::FullyEncoded).toUtf8();
    navigate_(text.constData(), client_);
  });
}

HTMLPageView& HTMLPageView::From(VXView view, const char* what) {
  auto* page = dynamic_cast<HTMLPageView*>(HostView::From(view, what).widget());
  if (page == nullptr) RaiseError(kErrBadParameter, std::string(what) + ": not an HTML view");
  return *page;
}

void HTMLPageView::LoadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    RaiseError(kErrGeneral, "the page " + path.toStdString() +
                                " cannot be read: " + file.errorString().toStdString());
  const QByteArray bytes = file.readAll();
  // Set before setHtml, which can already ask loadResource for a style sheet, and after the read,
  // so that a failed read leaves the old page and folder in place.
  folder_ = QFileInfo(path).absoluteDir().canonicalPath();
  document()->clear();
  setHtml(QString::fromUtf8(bytes));
}

void HTMLPageView::ShowPage(const QString& html) {
  folder_.clear();
  document()->clear();
  setHtml(html);
}

void HTMLPageView::SetNavigation(VXNavigationProc proc, void* client) {
  navigate_ = proc;
  client_ = client;
}

bool HTMLPageView::MayRead(const QString& folder, const QUrl& name) {
  if (folder.isEmpty()) return false;
  QString relative;
  // A name such as //host/x.png has no scheme either, so the host is checked too.
  if (name.isRelative() && name.host().isEmpty()) {
    relative = name.path();
  } else if (name.isLocalFile()) {
    relative = QDir(folder).relativeFilePath(name.toLocalFile());
  } else {
    return false;  // no network, no other scheme
  }
  if (relative.isEmpty() || QDir::isAbsolutePath(relative)) return false;
  const QFileInfo target(QDir(folder).filePath(relative));
  const QString canonical = target.canonicalFilePath();  // links followed, ".." gone
  // The slash keeps out a sibling whose name starts alike: for folder /a/b, the name ../bc/x.png
  // resolves to /a/bc/x.png, which begins with /a/b but not with /a/b/. A missing target has an
  // empty canonical path and is refused.
  return !canonical.isEmpty() && canonical.startsWith(folder + QLatin1Char('/')) && target.isFile();
}

QVariant HTMLPageView::loadResource(int type, const QUrl& name) {
  return ReadResource(folder_, type, name);
}

void HTMLPageView::WritePDF(const QString& html, const QString& folder, const QString& title,
                            const QString& path) {
  {
    // The path is tried first so that a failure can be reported with its reason. This creates or
    // empties the file, and the end of the block closes it before the writer opens it.
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
      RaiseError(kErrGeneral, "the PDF file " + path.toStdString() +
                                  " cannot be written: " + probe.errorString().toStdString());
  }
  PrintedPage page(QDir(folder).canonicalPath());
  page.setHtml(html);
  QPdfWriter writer(path);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("verdant"));
  writer.setPageSize(QPageSize(QPageSize::Letter));
  page.print(&writer);
}

}  // namespace verdant::widgets
