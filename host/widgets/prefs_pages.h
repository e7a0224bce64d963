#pragma once
// The pages plug-ins add to the Preferences window, and the window.

#include <vector>

#include "verd_prefs_panel.h"
#include "verd_types.h"

class QWidget;

namespace verdant::widgets {

/// The registered pages, ordered by their atoms' names.
class PrefsPages {
 public:
  static void Register(VerdPrefsPanelRecord* record, SXAtom atom);
  static void Unregister(VerdPrefsPanelRecord* record);
  static const std::vector<VerdPrefsPanelRecord*>& Records();
  static bool Empty() { return Records().empty(); }
};

/// Shows the Preferences window modally over parent. OK validates every
/// page that was built (the first refusal keeps the window open on it), then
/// applies them all; Cancel and the close box apply nothing.
void ShowPrefsWindow(QWidget* parent);

}  // namespace verdant::widgets
