#pragma once
// The how-to panel operations of "VerdViewUserInterface" (contracts in
// verd_view_ui_table.h).

#include <cstdint>

#include "verd_types.h"

namespace verdant::how_to {

void SetHowToPage(VXDoc doc, const char* page);
void RegisterHowToPage(const char* name, const char* file, const char* title, std::int32_t width);
void SetHowToPageAutoShowText(const char* name, const char* text);
bool ShowHowToPageForDoc(VXDoc doc, const char* name);
void ShowHowToPanel(VXDoc doc);
bool IsHowToPanelShown(VXDoc doc);
void ResetHowToPage(const char* name);

}  // namespace verdant::how_to
