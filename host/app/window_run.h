#pragma once
// `verdant [FILE.pdf ...]` and `verdant --console SCRIPT.js FILE.pdf`.

#include "host/app/command_line.h"

namespace verdant {

/// Loads the plug-in and runs the window until the last one closes. With no
/// display it says so in one line and answers 1.
int RunWindow(const WindowRequest& request, int& argc, char** argv);

}  // namespace verdant
