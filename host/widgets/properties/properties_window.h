#pragma once
// The Properties window: one at a time, modeless, over the viewer. Its tabs
// are plug-ins' panels (verd_properties_window.h); below them are the lock
// box, the make-default box and Close. Closing the window destroys it and
// its panels; the next request builds a new one.

#include <QDialog>
#include <QPointer>

#include <functional>

#include <memory>
#include <vector>

#include "host/widgets/toolkit_dialog.h"
#include "verd_properties_window.h"

class QCheckBox;
class QTabWidget;

namespace verdant::widgets {

class ToolkitItem;

class PropertiesWindow : public QDialog {
 public:
  explicit PropertiesWindow(QWidget* parent);
  ~PropertiesWindow() override;

  static PropertiesWindow& From(VerdPropsWindow window, const char* what);
  /// The open window, or null.
  static PropertiesWindow* Open();
  VerdPropsWindow handle() { return reinterpret_cast<VerdPropsWindow>(this); }

  void AddPanel(VerdPropertyPanelRecord* record, int position);
  void ShowPanel(SXAtom id, bool show);
  bool IsPanelShown(SXAtom id) const;
  ToolkitItem* PanelItem(SXAtom id, std::int32_t code) const;
  VerdPropertyPanelRecord* PanelRecord(SXAtom id) const;
  void SetSingle(bool single);
  void SetLockState(bool any, bool locked, bool editable);
  bool MakeDefault() const;
  /// Places a new window beside `viewer` where the screen has room, else at
  /// the edge of the screen away from `keepClear` (the pointer, near the
  /// comment being shown).
  void PlaceBeside(const QWidget& viewer, const QPoint& keepClear);

  /// Called when the user turns the lock box.
  std::function<void(bool)> onLockChanged;

 protected:
  /// Undo and Redo over a field of the window are the document's, unless
  /// the field holds typing that it has not handed on yet.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Tab {
    VerdPropertyPanelRecord* record;
    SXAtom id;
    int position;
    QPointer<ToolkitDialog> dialog;  // hidden; its content lives in `page`
    QWidget* page;
    bool shown = false;
  };
  const Tab* Find(SXAtom id) const;
  void Relayout();
  void DestroyPanels();
  /// Undo and Redo of the viewer the window belongs to.
  void RunViewerCommand(const char* name);

  QTabWidget* tabs_;
  QCheckBox* locked_;
  QCheckBox* makeDefault_;
  std::vector<Tab> tabs_list_;
  // The tab the user chose: it stays in front while the tabs are shown anew
  // after each change, as long as the selection has it.
  SXAtom chosen_{};
  bool choosing_ = false;  // the window itself changes the tab in front
  bool destroying_ = false;
  bool destroyed_ = false;
};

}  // namespace verdant::widgets
