#include "host/howto/how_to_panel.h"

#include <QFile>
#include <QMainWindow>
#include <QTextBrowser>

#include "host/runtime/core/resource_files.h"

namespace verdant {

namespace {
constexpr const char* kObjectName = "howToPanel";
constexpr int kPanelWidth = 300;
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
    : QDockWidget(QStringLiteral("How To"), &window), text_(new QTextBrowser(this)) {
  setObjectName(QString::fromUtf8(kObjectName));
  text_->setObjectName(QStringLiteral("howToText"));
  text_->setOpenExternalLinks(false);
  setWidget(text_);
}

void HowToPanel::ShowPage(const QString& name) {
  page_ = name;
  const std::filesystem::path file =
      ResourceFolder(kHostResourceFile) / "howto" / name.toStdString();
  QFile source(QString::fromStdString(file.string()));
  if (!source.open(QIODevice::ReadOnly)) {
    text_->setPlainText(QStringLiteral("The how-to page %1 cannot be read: %2")
                            .arg(QString::fromStdString(file.string()), source.errorString()));
    return;
  }
  text_->setSearchPaths({QString::fromStdString(file.parent_path().string())});
  text_->setHtml(QString::fromUtf8(source.readAll()));
}

}  // namespace verdant
