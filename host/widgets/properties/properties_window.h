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

  /// Called when the user turns the lock box.
  std::function<void(bool)> onLockChanged;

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

  QTabWidget* tabs_;
  QCheckBox* locked_;
  QCheckBox* makeDefault_;
  std::vector<Tab> tabs_list_;
  bool destroying_ = false;
  bool destroyed_ = false;
};

}  // namespace verdant::widgets
