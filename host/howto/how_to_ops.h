#pragma once
// The how-to panel operations of "VerdViewUserInterface" (contracts in
// verd_view_ui_table.h).

#include "verd_types.h"

namespace verdant::how_to {

void SetHowToPage(VXDoc doc, const char* page);
void ShowHowToPanel(VXDoc doc);
bool IsHowToPanelShown(VXDoc doc);

}  // namespace verdant::how_to
