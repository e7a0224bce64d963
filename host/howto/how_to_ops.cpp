/*
 * Checks the arguments of the how-to calls and passes them on to the page registry or to the panel
 * of the window that shows the document. Pages are registered by name first; showing one for a
 * document, resetting it or setting its box text then needs that name and raises an error for an
 * unknown one. Whether a page may still show by itself is kept with the registry:
 * ShowHowToPageForDoc asks for it and ResetHowToPage turns it on again.
 */
#include "host/howto/how_to_ops.h"

#include <QMainWindow>

#include <string>
#include <string_view>

#include "host/howto/how_to_pages.h"
#include "host/howto/how_to_panel.h"
#include "host/panels/panel_sites.h"
#include "host/runtime/core/host_errors.h"

namespace verdant::how_to {

namespace {

std::string What(const char* op) { return std::string("VerdViewUserInterface.") + op; }

// Answers a reference because a missing document or window raises an error here; callers need no
// check of their own.
QMainWindow& WindowOf(VXDoc doc, const char* op) {
  if (doc == nullptr) RaiseError(kErrBadParameter, What(op) + ": no document");
  QMainWindow* window = panel_sites::WindowOf(doc);
  if (window == nullptr) RaiseError(kErrBadParameter, What(op) + ": no window shows the document");
  return *window;
}

/// A file of the how-to folder itself: no folders, nothing hidden.
bool IsPlainFileName(std::string_view name) {
  // "guide.html" passes; an empty name, ".guide.html" and "more/guide.html" do not. Backslashes
  // are refused as well as slashes.
  return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos;
}

std::string PageNameOf(const char* name, const char* op) {
  if (name == nullptr || *name == '\0') RaiseError(kErrBadParameter, What(op) + ": no page name");
  return name;
}

}  // namespace

// All checks come before RegisterPage, so a refused call leaves the registry as it was. The title
// may be empty but not null, and a width of 0 is accepted.
void RegisterHowToPage(const char* name, const char* file, const char* title, std::int32_t width) {
  GuardHostOp(What("RegisterHowToPage"), [&] {
    how_to::HowToPageEntry entry;
    entry.name = PageNameOf(name, "RegisterHowToPage");
    if (file == nullptr || !IsPlainFileName(file))
      RaiseError(kErrBadParameter, What("RegisterHowToPage") + ": not a how-to page file: " +
                                       (file == nullptr ? "null" : file));
    if (title == nullptr)
      RaiseError(kErrBadParameter, What("RegisterHowToPage") + ": no title for " + entry.name);
    if (width < 0)
      RaiseError(kErrBadParameter,
                 What("RegisterHowToPage") + ": a width below 0 for " + entry.name);
    entry.file = file;
    entry.title = title;
    entry.width = width;
    // A page registered again keeps the line of its box.
    if (const auto old = how_to::FindPage(entry.name); old && old->name == entry.name)
      entry.autoShowText = old->autoShowText;
    how_to::RegisterPage(std::move(entry));
  });
}

// A null text is stored as an empty one.
void SetHowToPageAutoShowText(const char* name, const char* text) {
  GuardHostOp(What("SetHowToPageAutoShowText"), [&] {
    const std::string page = PageNameOf(name, "SetHowToPageAutoShowText");
    if (!how_to::SetAutoShowText(page, text == nullptr ? "" : text))
      RaiseError(kErrBadParameter,
                 What("SetHowToPageAutoShowText") + ": no how-to page is registered as " + page);
  });
}

// False means the page may not show by itself, and then the panel is not touched. An unknown page
// or a document without a window raises an error even in that case, since those checks come first.
bool ShowHowToPageForDoc(VXDoc doc, const char* name) {
  return GuardHostOp(What("ShowHowToPageForDoc"), [&] {
    const std::string page = PageNameOf(name, "ShowHowToPageForDoc");
    const auto entry = how_to::FindPage(page);
    // The entry found must carry exactly the name asked for; any other counts as not registered.
    if (!entry || entry->name != page)
      RaiseError(kErrBadParameter,
                 What("ShowHowToPageForDoc") + ": no how-to page is registered as " + page);
    QMainWindow& window = WindowOf(doc, "ShowHowToPageForDoc");
    if (!how_to::MayShowByItself(page)) return false;
    HowToPanel* panel = HowToPanel::Of(window, true);
    panel->ShowPage(QString::fromStdString(page), true);
    panel->show();
    panel->raise();
    return true;
  });
}

void ResetHowToPage(const char* name) {
  GuardHostOp(What("ResetHowToPage"), [&] {
    const std::string page = PageNameOf(name, "ResetHowToPage");
    const auto entry = how_to::FindPage(page);
    if (!entry || entry->name != page)
      RaiseError(kErrBadParameter,
                 What("ResetHowToPage") + ": no how-to page is registered as " + page);
    // Only the permission changes; the page appears at the next ShowHowToPageForDoc, not now.
    how_to::SetMayShowByItself(page, true);
  });
}

// Takes a plain file name and does not ask whether it is registered. Nothing here shows or raises
// the panel; that is left to ShowHowToPanel.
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
    // Passing false may give null, which counts as not shown. The calls above pass true and use
    // the panel without a check.
    const HowToPanel* panel = HowToPanel::Of(WindowOf(doc, "IsHowToPanelShown"), false);
    return panel != nullptr && panel->isVisible();
  });
}

}  // namespace verdant::how_to
