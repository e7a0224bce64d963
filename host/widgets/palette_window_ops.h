#pragma once
// "VerdViewUserInterface" palette windows: view-suite windows that keep
// their frame in the preferences, and right clicks on their views.

#include <cstdint>

#include "verd_view_ui_table.h"

namespace verdant::widgets {

bool KeepWindowFrame(VXWindow window, const char* name);
void SetWindowFrame(VXWindow window, const DeviceRect* frame);
void GetWindowDisplayArea(VXWindow window, DeviceRect* out);
void SetViewContextProc(VXView view, VXViewContextProc proc, void* data);
bool PopUpMenuAtPoint(VerdMenu menu, std::int32_t x, std::int32_t y);

}  // namespace verdant::widgets
