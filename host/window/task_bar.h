#pragma once
// The window's task bar: one button per registered command whose handler
// describes it as a task ("IsTask"), with the label, icon, help text and
// drop-down menu it describes, in its button order.

#include <functional>

#include "verd_types.h"

class QMainWindow;

namespace verdant {

/// Adds the bar to the window; `document` gives the document the tasks
/// are described for (it may answer null). The tasks are asked once, as
/// the bar is made; their menus fill themselves as they open.
void AddTaskBar(QMainWindow& window, std::function<PDDoc()> document);

}  // namespace verdant
