#pragma once
// HowToPanel: a dock beside a window's pages that shows one how-to page, an
// HTML file of the viewer's share/verdant/howto folder.

#include <QDockWidget>
#include <QString>

class QMainWindow;
class QTextBrowser;

namespace verdant {

class HowToPanel : public QDockWidget {
 public:
  /// The window's panel, made (docked on the right, hidden) when `make`.
  static HowToPanel* Of(QMainWindow& window, bool make);

  /// Shows the page's text; a page that cannot be read says so.
  void ShowPage(const QString& name);
  const QString& page() const { return page_; }

 private:
  explicit HowToPanel(QMainWindow& window);

  QTextBrowser* text_;
  QString page_;
};

}  // namespace verdant
