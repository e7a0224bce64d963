/*
 * Implements the window's operations as free functions over opaque handles. Most of them turn the
 * handle into the open window, raising an error if it is not that window, and pass the call on.
 * One provider record is registered at a time, and showing the selection's properties fails
 * without it. That call builds the window on first use and lets the provider fill it; while the
 * window stays open, later calls only have the provider show the new document's selection in it.
 */
#include "host/widgets/properties/properties_ops.h"

#include <QApplication>
#include <QCursor>
#include <QMainWindow>
#include <QPushButton>

#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/text/host_text_record.h"
#include "host/widgets/properties/color_button.h"
#include "host/widgets/properties/properties_window.h"
#include "host/widgets/toolkit_item.h"

namespace verdant::widgets::properties {

namespace {

constexpr char16_t kMixedLabel[] = u"(mixed)";

// Returns a reference so that SetProvider can assign through it. The record is neither copied nor
// owned, so it must live as long as it is registered.
VerdPropertiesProvider*& Provider() {
  static VerdPropertiesProvider* provider = nullptr;
  return provider;
}

PropertiesWindow& W(VerdPropsWindow window, const char* what) {
  return PropertiesWindow::From(window, what);
}

}  // namespace

// Null unregisters the provider. A record of another size is refused before the open window or the
// current provider is touched.
void SetProvider(VerdPropertiesProvider* provider) {
  if (provider != nullptr && provider->size != sizeof(VerdPropertiesProvider))
    RaiseError(kErrBadParameter, "SetPropertiesProvider: not a provider record");
  // Comes before the switch because the open window's lock callback holds the old record. Closing
  // a visible window runs its panels' Destroy callbacks at once, while the old provider is still
  // registered.
  if (PropertiesWindow* open = PropertiesWindow::Open()) open->close();
  Provider() = provider;
}

void AddPanel(VerdPropsWindow window, VerdPropertyPanelRecord* record, std::int32_t position) {
  W(window, "AddPropertyPanel").AddPanel(record, position);
}

void ShowPanel(VerdPropsWindow window, SXAtom panelId, bool show) {
  W(window, "ShowPropertyPanel").ShowPanel(panelId, show);
}

bool IsPanelShown(VerdPropsWindow window, SXAtom panelId) {
  return W(window, "IsPropertyPanelShown").IsPanelShown(panelId);
}

// Null means that the window has no such panel, that the panel's dialog is gone, or that no item
// has the code.
ZDMItem PanelItem(VerdPropsWindow window, SXAtom panelId, std::int32_t code) {
  ToolkitItem* item = W(window, "GetPropertyPanelItem").PanelItem(panelId, code);
  return item == nullptr ? nullptr : item->zdm();
}

VerdPropertyPanelRecord* PanelRecord(VerdPropsWindow window, SXAtom panelId) {
  return W(window, "GetPropertyPanelRecord").PanelRecord(panelId);
}

void SetTitle(VerdPropsWindow window, const char* title) {
  W(window, "SetPropertiesTitle").setWindowTitle(QString::fromUtf8(title == nullptr ? "" : title));
}

void SetSingleSelection(VerdPropsWindow window, bool single) {
  W(window, "SetPropertiesSingleSelection").SetSingle(single);
}

void SetSelection(VerdPropsWindow window, bool any, bool locked, bool editable) {
  W(window, "SetPropertiesSelection").SetLockState(any, locked, editable);
}

bool MakeDefault(VerdPropsWindow window) {
  return W(window, "PropertiesMakeDefault").MakeDefault();
}

void GetMixedValueText(SXText outText) {
  TextOf(outText, "GetMixedValueText").SetUnits(kMixedLabel);
}

// The size is compared before any other field of the record is read, which turns away a caller
// built with a different layout.
VerdColorButton MakeColorButton(const VerdColorButtonRecord* record) {
  if (record == nullptr || record->size != sizeof(VerdColorButtonRecord))
    RaiseError(kErrBadParameter, "MakeColorButton: not a color button record");
  ToolkitItem& item = ToolkitItem::From(record->item, "MakeColorButton");
  auto* button = qobject_cast<QPushButton*>(item.widget());
  if (button == nullptr)
    RaiseError(kErrBadParameter, "MakeColorButton: the item is no push button");
  // The push button becomes the parent and deletes the chooser, so the caller has nothing to free,
  // and the handle ends with the button. The record is copied, but its client pointer must stay
  // good.
  return (new ColorButton(button, *record))->handle();
}

// A null handle is ignored, while a dead one raises an error. A null colour is passed on and draws
// the hatched swatch.
void SetColorButtonColor(VerdColorButton button, const VerdButtonColor* color) {
  if (button == nullptr) return;  // a chooser that could not be made
  ColorButton::From(button, "SetColorButtonColor").Show(color);
}

void ShowSelectionProperties(VXDoc doc) {
  VerdPropertiesProvider* provider = Provider();
  if (provider == nullptr)
    RaiseError(kErrGeneral, "ShowSelectionProperties: no plug-in shows properties");
  PropertiesWindow* window = PropertiesWindow::Open();
  if (window == nullptr) {
    QWidget* parent = QApplication::activeWindow();
    // The active window is preferred; without one, the first visible main window is taken, and the
    // null test keeps later ones from replacing it.
    for (QWidget* candidate : QApplication::topLevelWidgets())
      if (parent == nullptr && candidate->isVisible() && qobject_cast<QMainWindow*>(candidate))
        parent = candidate;
    if (parent == nullptr) RaiseError(kErrGeneral, "ShowSelectionProperties: there is no window");
    window = new PropertiesWindow(parent);
    // Kept inside the window itself, so the captured window pointer cannot outlive its target.
    window->onLockChanged = [provider, window](bool locked) {
      if (provider->SetLocked != nullptr)
        provider->SetLocked(window->handle(), locked, provider->client);
    };
    // The constructor has already registered the window as the open one, so its handle works in
    // these callbacks. New tabs start hidden, which is why Fill comes before Show, where the
    // provider can turn them on.
    if (provider->Fill != nullptr) provider->Fill(window->handle(), provider->client);
    if (provider->Show != nullptr) provider->Show(window->handle(), doc, provider->client);
    window->show();  // measured as shown
    window->PlaceBeside(*parent, QCursor::pos());
    window->raise();
    window->activateWindow();
    return;
  }
  // An open window is neither filled nor placed again, so its tabs and the position the user gave
  // it remain.
  if (provider->Show != nullptr) provider->Show(window->handle(), doc, provider->client);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace verdant::widgets::properties
