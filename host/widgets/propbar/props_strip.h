#pragma once
// The properties toolbar of a window: a strip under the window's toolbar
// whose contents the one client (VerdPropsToolbarClient) makes and keeps up
// to date. The strip asks the client again, once, after the events under
// way, whenever the window says its selection, tool or document changed.

#include <QObject>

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

 private:
  void Build();
  void Teardown();
  void RunUpdate();

  std::function<VXDoc()> doc_;
  QToolBar* bar_;
  QLabel* title_;
  HostView* content_ = nullptr;
  void* toolbar_ = nullptr;
  bool updatePending_ = false;
};

}  // namespace verdant::widgets
