/*
 * Holds two facts for the whole process: the window mode, standalone until set, and which address
 * each private copy came from.
 */
#include "host/desktop/window_mode.h"

#include <map>

namespace verdant {

namespace {
WindowMode gMode = WindowMode::kStandalone;  // set before the plug-in loads

std::map<std::string, std::string>& OnlineCopies() {
  static std::map<std::string, std::string> copies;
  return copies;
}
}  // namespace

void SetWindowMode(WindowMode mode) { gMode = mode; }
WindowMode CurrentWindowMode() { return gMode; }

// Noting a path again replaces its address.
void NoteOnlineCopy(const std::string& path, const std::string& url) { OnlineCopies()[path] = url; }

std::string OnlineCopyAddress(const std::string& path) {
  // Paths are compared as exact strings, so another spelling of the same file finds nothing.
  const auto found = OnlineCopies().find(path);
  return found == OnlineCopies().end() ? std::string() : found->second;
}

}  // namespace verdant
