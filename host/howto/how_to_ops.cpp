#include "host/howto/how_to_ops.h"

#include <QMainWindow>

#include <string>
#include <string_view>

#include "host/howto/how_to_panel.h"
#include "host/panels/panel_sites.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::how_to {

namespace {

std::string What(const char* op) { return std::string("VerdViewUserInterface.") + op; }

QMainWindow& WindowOf(VXDoc doc, const char* op) {
  if (doc == nullptr) RaiseError(kErrBadParameter, What(op) + ": no document");
  QMainWindow* window = panel_sites::WindowOf(doc);
  if (window == nullptr) RaiseError(kErrBadParameter, What(op) + ": no window shows the document");
  return *window;
}

/// A file of the how-to folder itself: no folders, nothing hidden.
bool IsPlainFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

}  // namespace

void SetHowToPage(VXDoc doc, const char* page) {
  GuardHostOp(What("SetHowToPage"), [&] {
    if (page == nullptr || !IsPlainFileName(page))
      RaiseError(kErrBadParameter, What("SetHowToPage") + ": not a how-to page name: " +
                                       (page == nullptr ? "null" : page));
    HowToPanel::Of(WindowOf(doc, "SetHowToPage"), true)->ShowPage(QString::fromUtf8(page));
  });
}

void ShowHowToPanel(VXDoc doc) {
  GuardHostOp(What("ShowHowToPanel"), [&] {
    HowToPanel* panel = HowToPanel::Of(WindowOf(doc, "ShowHowToPanel"), true);
    panel->show();
    panel->raise();
  });
}

bool IsHowToPanelShown(VXDoc doc) {
  return GuardHostOp(What("IsHowToPanelShown"), [&] {
    const HowToPanel* panel = HowToPanel::Of(WindowOf(doc, "IsHowToPanelShown"), false);
    return panel != nullptr && panel->isVisible();
  });
}

}  // namespace verdant::how_to
