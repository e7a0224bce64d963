#pragma once
// HowToPanel: a dock beside a window's pages that shows one how-to page, an
// HTML file of the viewer's share/verdant/howto folder, under the title it
// was registered with (how_to_pages.h).

#include <QDockWidget>
#include <QString>

class QCheckBox;
class QMainWindow;
class QTextBrowser;

namespace verdant {

class HowToPanel : public QDockWidget {
 public:
  /// The window's panel, made (docked on the right, hidden) when `make`.
  static HowToPanel* Of(QMainWindow& window, bool make);

  /// Shows the page's text: `name` is a registered page or a page's file.
  /// A page that cannot be read says so. `byItself`: it opened as a
  /// document did, and offers its auto-show box.
  void ShowPage(const QString& name, bool byItself = false);
  const QString& page() const { return page_; }

 private:
  explicit HowToPanel(QMainWindow& window);
  void FitWidth(int wanted);

  QMainWindow& window_;
  QTextBrowser* text_;
  QCheckBox* byItself_;
  QString page_;
  QString registered_;  // the registered page shown, or empty
};

}  // namespace verdant
