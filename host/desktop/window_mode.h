#pragma once
// How this run of the program shows its documents: as the application
// itself, or as the second running copy that shows one online document in
// an external window, as a web browser would start it. Set once at start.

#include <string>

namespace verdant {

enum class WindowMode { kStandalone, kExternalWindow };

void SetWindowMode(WindowMode mode);
WindowMode CurrentWindowMode();

/// The external window shows a web server's document through a private
/// copy fetched first: the copy's path is noted here with the address it
/// came from, so that the document is known by that address. Main thread.
void NoteOnlineCopy(const std::string& path, const std::string& url);
/// The address the private copy at `path` was fetched from; empty for any
/// other file.
std::string OnlineCopyAddress(const std::string& path);

}  // namespace verdant
