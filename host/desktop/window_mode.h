#pragma once
// How this run of the program shows its documents: as the application
// itself, or as the second running copy that shows one online document in
// an external window, as a web browser would start it. Set once at start.

namespace verdant {

enum class WindowMode { kStandalone, kExternalWindow };

void SetWindowMode(WindowMode mode);
WindowMode CurrentWindowMode();

}  // namespace verdant
