#pragma once
// Windows and dialogs need the window system: a batch run has none, and
// making a widget there would end the process.

#include <string>

namespace verdant {

/// Raises kErrGeneral ("`what`: there is no window") when the program
/// runs without the window system.
void RequireWindowSystem(const std::string& what);

}  // namespace verdant
