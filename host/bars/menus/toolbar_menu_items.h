#pragma once
// VerdViewUserInterface "toolbar menu items": menu items the viewer makes
// for plug-ins' toolbars (show or hide one) and tool buttons (do what the
// button does, or open the menu that drops down from it).

#include "verd_view_ui_table.h"

namespace verdant::toolbar_items {

VerdMenuItem ToolbarMenuItem(VerdToolbar toolbar);
VerdMenuItem ToolButtonMenuItem(SXAtom name, std::int32_t form);

}  // namespace verdant::toolbar_items
