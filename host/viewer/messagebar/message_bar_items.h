#pragma once
// What a document's message bars show: the message-bar items the command
// handlers describe for it (verd_message_bar.h). Main thread only.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "verd_icons.h"
#include "verd_types.h"

namespace verdant {

struct MessageBarItem {
  std::string name;     // the item's name, else its command's
  bool active = false;  // shown for the document
  std::int32_t priority = 0;
  QString description;
  QString instructions;
  VerdIcon icon = nullptr;      // the plug-in's, not held
  std::string toolbar;          // shown inside the bar, or empty
  std::string floatingToolbar;  // shown in the window while the bar shows, or empty
  std::string taskPanel;        // a how-to page it offers, or empty

  bool operator==(const MessageBarItem&) const = default;
};

/// Asks every command handler about the document; the items, active or
/// not, highest priority first (equal ones by name). A handler whose
/// Describe raises is left out and does not stop the others.
std::vector<MessageBarItem> DescribeMessageBarItems(PDDoc doc);

}  // namespace verdant
