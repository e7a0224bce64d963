#pragma once
// A floating window of the view suites: its content a flip container, its
// buttons' presses handed to the owner's item-hit procedure.

#include <QDialog>

#include "verd_view_suites.h"

namespace verdant::widgets {

class HostView;

class ViewWindow : public QDialog {
 public:
  ViewWindow(const QString& title, QWidget* parent);
  ~ViewWindow() override;

  static ViewWindow& From(VXWindow window, const char* what);
  /// The window a view is in, or null.
  static ViewWindow* Containing(const QWidget* widget);
  VXWindow handle() { return reinterpret_cast<VXWindow>(this); }
  HostView& content() { return *content_; }

  /// The owner destroys it: no event procedure runs.
  void DestroyByOwner();
  void RunModal();
  void EndModal();
  void ItemHit(HostView& item);

  VXItemHitProc itemHitProc = nullptr;
  void* itemHitData = nullptr;
  VXWindowEventProc eventProc = nullptr;
  void* eventData = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  /// Content that can grow (a list, a tree) fills the window; content that
  /// cannot keeps its height at the top, rather than spreading out with
  /// empty bands between its rows.
  void PlaceContent();

  QWidget* body_;
  HostView* content_;
  bool byOwner_ = false;
  bool modal_ = false;
};

}  // namespace verdant::widgets
