#pragma once
// The properties toolbar of a window: a strip under the window's toolbar
// whose contents the one client (VerdPropsToolbarClient) makes and keeps up
// to date. Where the window is too narrow for a page's controls in one row,
// they wrap into more rows. The strip asks the client again, once, after the events under
// way, whenever the window says its selection, tool or document changed.

#include <QObject>

#include <cstddef>
#include <functional>

#include "verd_view_ui_table.h"

class QLabel;
class QMainWindow;
class QToolBar;

namespace verdant::widgets {

class HostView;

class PropsStrip : public QObject {
 public:
  /// Adds the strip to the window, on a row of its own; `doc` answers the
  /// window's viewer document (null: none).
  PropsStrip(QMainWindow& window, std::function<VXDoc()> doc);
  ~PropsStrip() override;
  PropsStrip(const PropsStrip&) = delete;
  PropsStrip& operator=(const PropsStrip&) = delete;

  /// The selection, the tool or the document changed.
  void Changed();
  QToolBar* bar() const { return bar_; }
  /// The client's toolbar object, or null.
  void* toolbar() const { return toolbar_; }

  // The operations of VerdViewUserInterface's "properties toolbar".
  static void RegisterClient(const VerdPropsToolbarClient* client);
  static void UnregisterClient(const VerdPropsToolbarClient* client);
  static void SetTitle(VXView content, const char* title);

 protected:
  /// The bar's resizes fit the controls to its width.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void Teardown();
  /// Puts the strip back on the last row: plug-ins' toolbars that come
  /// after the window was made take rows at the end, and the strip would
  /// stand above them in one window and below them in the next.
  void StayLast();
  void RunUpdate();
  /// Wraps the page's controls into more rows where the bar is too narrow
  /// for one.
  void Fit();

  std::function<VXDoc()> doc_;
  QToolBar* bar_;
  QLabel* title_;
  HostView* content_ = nullptr;
  void* toolbar_ = nullptr;
  bool updatePending_ = false;
  bool lastPending_ = false;
  int toolbarListener_ = 0;
  int fittedWidth_ = -1;
  bool fitPending_ = false;
  std::size_t fittedPages_ = 0;  // how many pages the last fit measured
  int fittedFor_ = 0;            // the width the pages were wrapped for
};

}  // namespace verdant::widgets
