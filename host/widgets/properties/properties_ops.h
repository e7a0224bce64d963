#pragma once
// The table operations of the Properties window (sections "properties
// window" of VerdViewUserInterface and "properties of the selection" of
// VerdView).

#include "verd_properties_window.h"

namespace verdant::widgets::properties {

void SetProvider(VerdPropertiesProvider* provider);
void AddPanel(VerdPropsWindow window, VerdPropertyPanelRecord* record, std::int32_t position);
void ShowPanel(VerdPropsWindow window, SXAtom panelId, bool show);
bool IsPanelShown(VerdPropsWindow window, SXAtom panelId);
ZDMItem PanelItem(VerdPropsWindow window, SXAtom panelId, std::int32_t code);
VerdPropertyPanelRecord* PanelRecord(VerdPropsWindow window, SXAtom panelId);
void SetTitle(VerdPropsWindow window, const char* title);
void SetSingleSelection(VerdPropsWindow window, bool single);
void SetSelection(VerdPropsWindow window, bool any, bool locked, bool editable);
bool MakeDefault(VerdPropsWindow window);
void GetMixedValueText(SXText outText);
VerdColorButton MakeColorButton(const VerdColorButtonRecord* record);
void SetColorButtonColor(VerdColorButton button, const VerdButtonColor* color);

/// Builds the window when none is open and shows the document's selection.
void ShowSelectionProperties(VXDoc doc);

}  // namespace verdant::widgets::properties
