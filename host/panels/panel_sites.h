#pragma once
// The registered panel types and the windows that can show them. A window
// offers itself for its document; a panel of a type is made the first time
// it is shown there and lives until the window lets go of the document.

#include <QMainWindow>

#include "verd_panel_record.h"

namespace verdant {

class PanelDock;

namespace panel_sites {

void RegisterType(const VerdPanelRecord& record);
void UnregisterType(SXAtom name);
/// The window shows `doc` now / no longer.
void Attach(QMainWindow& window, VXDoc doc);
void Detach(VXDoc doc);
/// The window that shows `doc`, or null.
QMainWindow* WindowOf(VXDoc doc);
/// The document's panel of a type, made (and its object with it) when
/// `make`; null when the type is unknown or no window shows the document.
PanelDock* PanelOf(VXDoc doc, SXAtom name, bool make);
/// Whether a window shows that panel now.
bool IsShown(VXDoc doc, SXAtom name);
void Show(VXDoc doc, SXAtom name, bool shown);

}  // namespace panel_sites
}  // namespace verdant
