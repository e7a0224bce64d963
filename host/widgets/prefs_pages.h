#pragma once
// The pages of the Preferences window (the viewer's own and those plug-ins
// add), and the window.

#include <string_view>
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

/// Shows the Preferences window modally over parent, at the page registered
/// under `page` (the first page when none is; an open window turns to it). OK validates every
/// page that was built (the first refusal keeps the window open on it), then
/// applies them all; Cancel and the close box apply nothing.
void ShowPrefsWindow(QWidget* parent, std::string_view page = {});
/// VerdViewUserInterface.ShowPreferencesPanel.
void ShowPreferencesPanel(SXAtom panel);

}  // namespace verdant::widgets
