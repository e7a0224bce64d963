/*
 * Shows how-to pages in a dock that is created at most once per window and found again by its
 * object name. ShowPage looks the name up in the page list, sets title, width and auto-show box
 * from the entry, then loads the HTML from the resource folder. Links followed inside the text go
 * through the sourceChanged handler instead, which adjusts only the title and the box. Both paths
 * share registered_, which ties the box to the page whose preference it changes.
 */
#include "host/howto/how_to_panel.h"

#include <QCheckBox>
#include <QFile>
#include <QMainWindow>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <optional>

#include "host/howto/how_to_pages.h"
#include "host/runtime/core/resource_files.h"

namespace verdant {

namespace {
constexpr const char* kObjectName = "howToPanel";
constexpr int kPanelWidth = 300;
// A page's wish for width leaves the document most of the window.
constexpr double kMostOfWindow = 0.34;
const QString kUntitled = QStringLiteral("How To");
}  // namespace

HowToPanel* HowToPanel::Of(QMainWindow& window, bool make) {
  auto* panel = window.findChild<HowToPanel*>(QString::fromUtf8(kObjectName));
  if (panel != nullptr || !make) return panel;
  panel = new HowToPanel(window);
  window.addDockWidget(Qt::RightDockWidgetArea, panel);
  window.resizeDocks({panel}, {kPanelWidth}, Qt::Horizontal);
  panel->hide();
  return panel;
}

HowToPanel::HowToPanel(QMainWindow& window)
    : QDockWidget(kUntitled, &window),
      window_(window),
      text_(new QTextBrowser),
      byItself_(new QCheckBox) {
  // Of searches for this name; without it, each call with make would add another dock.
  setObjectName(QString::fromUtf8(kObjectName));
  text_->setObjectName(QStringLiteral("howToText"));
  text_->setOpenExternalLinks(false);
  byItself_->setObjectName(QStringLiteral("howToShowByItself"));
  byItself_->setChecked(true);
  byItself_->hide();
  // Connected after the initial setChecked, and idle while registered_ is empty, so only a
  // registered page's choice is stored.
  connect(byItself_, &QCheckBox::toggled, this, [this](bool checked) {
    if (!registered_.isEmpty()) how_to::SetMayShowByItself(registered_.toStdString(), checked);
  });
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(text_, 1);
  auto* foot = new QVBoxLayout;
  foot->setContentsMargins(8, 4, 8, 6);
  foot->addWidget(byItself_);
  column->addLayout(foot);
  setWidget(body);
  // A link to another page shows that page under its own title.
  connect(text_, &QTextBrowser::sourceChanged, this, [this](const QUrl& source) {
    const std::optional<how_to::HowToPageEntry> entry =
        how_to::FindPage(source.fileName().toStdString());
    setWindowTitle(entry && !entry->title.empty() ? QString::fromStdString(entry->title)
                                                  : kUntitled);
    // The box speaks of the page that opened by itself, not of the others.
    if (!entry || QString::fromStdString(entry->name) != registered_) byItself_->hide();
  });
}

void HowToPanel::FitWidth(int wanted) {
  if (wanted <= 0) return;
  // The lower bound wins over the window's share: a wish of 500 gives 340 in a window 1000 wide,
  // but 300 in one 800 wide, where the share is only 272.
  const int most = static_cast<int>(window_.width() * kMostOfWindow);
  window_.resizeDocks({this}, {std::max(kPanelWidth, std::min(wanted, most))}, Qt::Horizontal);
}

void HowToPanel::ShowPage(const QString& name, bool byItself) {
  const std::optional<how_to::HowToPageEntry> entry = how_to::FindPage(name.toStdString());
  const QString file = entry ? QString::fromStdString(entry->file) : name;
  // Set before the box is touched, since the toggled handler stores under this name. An
  // unregistered file leaves it empty.
  registered_ = entry ? QString::fromStdString(entry->name) : QString();
  page_ = file;
  setWindowTitle(entry && !entry->title.empty() ? QString::fromStdString(entry->title) : kUntitled);
  if (entry) FitWidth(entry->width);
  const bool offer = byItself && entry && !entry->autoShowText.empty();
  if (offer) {
    // Filling in the stored choice is not a click by the user, so toggled must not write it back.
    const QSignalBlocker quiet(byItself_);
    byItself_->setText(QString::fromStdString(entry->autoShowText));
    byItself_->setChecked(how_to::MayShowByItself(entry->name));
  }
  byItself_->setVisible(offer);
  const std::filesystem::path path =
      ResourceFolder(kHostResourceFile) / "howto" / file.toStdString();
  QFile source(QString::fromStdString(path.string()));
  // On failure the error text takes the page's place, while title and page() already name the
  // requested page.
  if (!source.open(QIODevice::ReadOnly)) {
    text_->setPlainText(QStringLiteral("The how-to page %1 cannot be read: %2")
                            .arg(QString::fromStdString(path.string()), source.errorString()));
    return;
  }
  // setHtml gives the browser no file location, so relative links and pictures are resolved
  // through this folder.
  text_->setSearchPaths({QString::fromStdString(path.parent_path().string())});
  text_->setHtml(QString::fromUtf8(source.readAll()));
}

}  // namespace verdant
