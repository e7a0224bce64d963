/*
 * Registers the comments list with the host as a panel type and answers the host's callbacks about
 * it. The host passes a panel and a row handle; WithPanel and WithItem turn these into the handler
 * and the item inside an error guard, and the callback passes the work to the handler. Toolbar
 * buttons are given no panel, so they go through WithFront to the panel of the active document.
 * The toolbar is built from kButtons during registration, because the panel record carries it.
 * Unregistering takes the panel type away first and then detaches the menus of the buttons
 * remembered in gMenuButtons.
 */
#include "panel/comments_panel.h"

#include <string>
#include <vector>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "panel/annot_panel.h"
#include "panel/panel_items.h"
#include "panel/panel_summary_items.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

// Dereferences the table without a test of its own. RegisterCommentsPanel and
// UnregisterCommentsPanel check IsPresent before they come here.
const VerdViewUserInterfaceTable& UI() { return *gHost.verdViewUI.table; }

// One atom serves to register the panel type, to find a document's panel and to unregister the
// type, so all three must keep using this name.
CachedAtom& gPanelName = host_names::gAnnotManager;

constexpr const char* kToolbarName = "CommentPanelToolbar";
constexpr std::size_t kStringSize = 258;

// The buffer starts zeroed, so the result is an empty string if nothing is written into it. The
// text is returned as a copy and does not depend on the buffer.
std::string Localized(StringId id) {
  char buffer[kStringSize] = {};
  CopyLocalizedString(id, buffer, sizeof buffer);
  return buffer;
}

// Set once by CreateCommentsPanelToolbar and read by AddButton, which puts its buttons on it.
VerdToolbar gToolbar = nullptr;
// The toolbar's buttons that hold a drop-down menu; unloading gives the menus back.
std::vector<VerdToolButton> gMenuButtons;
// The panel record holds c_str() pointers into this string and gTooltip, so both live at file
// scope and must stay unchanged while the record is in use.
std::string gTitle;
std::string gTooltip;

/// A failure of a command is shown over the front window.
void Report(std::int32_t code) { ReportErrorCode(nullptr, code); }

/// A failure while the list asks what a row shows: it is measuring or
/// painting, where no dialog may run, and the row is drawn blank. Written
/// to the warning channel.
void ReportWhilePainting(std::int32_t code) {
  // A cancel is the user's choice and not a failure, so it leaves no warning.
  if (!IsCancelError(code))
    Warn({"show a row of the comments list", "the comments list", ReasonOfHostError(code)});
}

using Reporter = void (*)(std::int32_t);

// Runs `body` with the handler behind `panel`, with `report` receiving the code of an error. A
// panel without a handler is no error: it gives `fail` and nothing is reported. Callbacks that
// return nothing to the host use 0 as `fail` and return 0 from the body, because Result needs a
// value type.
template <typename Result, typename Body>
Result WithPanel(VerdPanel panel, Result fail, Body&& body, Reporter report = &Report) {
  // The lookup is inside the guard as well, so an error from FromPanel is treated like one from
  // the body.
  return Guarded(fail, report, [&]() -> Result {
    CVXAnnotPanelHandler* handler = CVXAnnotPanelHandler::FromPanel(panel);
    return handler != nullptr ? body(*handler) : fail;
  });
}

// Adds the row lookup to WithPanel; a row that has no item gives `fail` without a report. Result
// is deduced from `fail`, so callers that pass nullptr must name the type, as in
// WithItem<VerdMenu>; otherwise Result would be deduced as nullptr_t.
template <typename Result, typename Body>
Result WithItem(VerdPanel panel, VerdListItem row, Result fail, Body&& body,
                Reporter report = &Report) {
  return WithPanel(
      panel, fail,
      [&](CVXAnnotPanelHandler& handler) -> Result {
        CVXPanelItem* item = ItemOfRow(panel, row);
        return item != nullptr ? body(handler, *item) : fail;
      },
      report);
}

/// What a row shows, asked while the list paints it.
template <typename Result, typename Body>
Result ShownOfItem(VerdPanel panel, VerdListItem row, Result fail, Body&& body) {
  // The only change from WithItem is the reporter. A row is asked for several values in one paint,
  // and a dialog for each failure would interrupt the painting.
  return WithItem(panel, row, fail, std::forward<Body>(body), &ReportWhilePainting);
}

// For toolbar procedures, which get only a client data pointer. The panel is looked up on each
// call, so one shared toolbar follows whichever document is active at that moment; with no such
// panel the answer is `fail`.
template <typename Result, typename Body>
Result WithFront(Result fail, Body&& body) {
  return Guarded(fail, &Report, [&]() -> Result {
    CVXAnnotPanelHandler* handler = GetFrontCommentsPanel();
    return handler != nullptr ? body(*handler) : fail;
  });
}

// ---- the panel record ----

void CreatePanel(VerdPanel panel) {
  Guarded(0, &Report, [&] {
    // The pointer is not kept here. DestroyPanel gets the same object back through FromPanel and
    // deletes it, so the handler's life is tied to the host's Create and Destroy calls.
    new CVXAnnotPanelHandler(panel);
    return 0;
  });
}

void DestroyPanel(VerdPanel panel) {
  // A host callback at teardown must not raise; the panel goes anyway, and the log hears why.
  Guarded(0, WarnOnError("close the comments list", ""), [&] {
    // Deleting null does nothing, so a panel whose handler was never made passes through here
    // without effect.
    delete CVXAnnotPanelHandler::FromPanel(panel);
    return 0;
  });
}

VerdMenu GetMenu(VerdPanel panel, bool pullRight) {
  // The type is spelled out because nullptr alone would not let Result become VerdMenu.
  return WithPanel<VerdMenu>(panel, nullptr, [&](CVXAnnotPanelHandler& h) {
    return pullRight ? BuildPullRightMenu(h) : BuildContextMenu(h);
  });
}

const char* GetItemText(VerdPanel panel, VerdListItem row) {
  return ShownOfItem<const char*>(
      panel, row, nullptr, [](CVXAnnotPanelHandler& h, CVXPanelItem& i) { return h.ItemText(i); });
}

const char* GetItemDetail(VerdPanel panel, VerdListItem row) {
  return ShownOfItem<const char*>(
      panel, row, nullptr,
      [](CVXAnnotPanelHandler& h, CVXPanelItem& i) { return h.ItemDetail(i); });
}

SXCabinet GetItemRichDetail(VerdPanel panel, VerdListItem row) {
  return ShownOfItem<SXCabinet>(panel, row, nullptr, [](CVXAnnotPanelHandler& h, CVXPanelItem& i) {
    return h.ItemRichDetail(i);
  });
}

VerdIcon GetItemIcon(VerdPanel panel, VerdListItem row) {
  return ShownOfItem<VerdIcon>(
      panel, row, nullptr, [](CVXAnnotPanelHandler& h, CVXPanelItem& i) { return h.ItemIcon(i); });
}

std::int32_t GetItemCheck(VerdPanel panel, VerdListItem row) {
  // The row's answer is -1 when its panel or item cannot be found, which keeps that case apart
  // from a 0 given by the handler.
  return ShownOfItem<std::int32_t>(
      panel, row, -1, [](CVXAnnotPanelHandler& h, CVXPanelItem& i) { return h.ItemCheck(i); });
}

bool GetItemTextColor(VerdPanel panel, VerdListItem row, VerdItemColor* out) {
  return ShownOfItem(panel, row, false, [&](CVXAnnotPanelHandler& h, CVXPanelItem& i) {
    // `out` is tested before it is dereferenced. When the answer is false because the row or `out`
    // is missing, nothing has been written, so the caller must look at the result before it reads
    // the colour.
    return out != nullptr && h.ItemTextColor(i, *out);
  });
}

bool GetItemColor(VerdPanel panel, VerdListItem row, VerdItemColor* out) {
  return ShownOfItem(panel, row, false, [&](CVXAnnotPanelHandler& h, CVXPanelItem& i) {
    return out != nullptr && h.ItemColor(i, *out);
  });
}

std::int32_t GetItemHeight(VerdPanel panel, VerdListItem row) {
  return ShownOfItem<std::int32_t>(
      panel, row, -1, [](CVXAnnotPanelHandler& h, CVXPanelItem& i) { return h.ItemHeight(i); });
}

void ItemStateChanged(VerdPanel panel, VerdListItem row, std::int32_t which) {
  WithItem(panel, row, 0, [&](CVXAnnotPanelHandler& h, CVXPanelItem& i) {
    h.ItemStateChanged(i, which);
    return 0;
  });
}

void ItemActivated(VerdPanel panel, VerdListItem row) {
  WithItem(panel, row, 0, [](CVXAnnotPanelHandler& h, CVXPanelItem& i) {
    h.ItemActivated(i);
    return 0;
  });
}

void ItemCheckClicked(VerdPanel panel, VerdListItem row) {
  WithItem(panel, row, 0, [](CVXAnnotPanelHandler& h, CVXPanelItem& i) {
    // The kind test has to come before the static_cast, which checks nothing at run time: only
    // kComment rows are treated as CVXPanelAnnotItem. A click on a row of another kind is ignored.
    if (i.GetKind() == ItemKind::kComment)
      h.ToggleCheckMark(static_cast<CVXPanelAnnotItem&>(i).annot());
    return 0;
  });
}

void ItemRemoved(VerdPanel panel, VerdListItem row) {
  WithItem(panel, row, 0, [](CVXAnnotPanelHandler& h, CVXPanelItem& i) {
    h.ItemRemoved(i);
    return 0;
  });
}

const char* GetItemEditText(VerdPanel panel, VerdListItem row) {
  return WithItem<const char*>(
      panel, row, nullptr, [](CVXAnnotPanelHandler& h, CVXPanelItem& i) -> const char* {
        // Null for rows of other kinds, such as a group's heading, so that only comments offer
        // text to edit.
        return i.GetKind() == ItemKind::kComment ? h.EditTextOf(static_cast<CVXPanelAnnotItem&>(i))
                                                 : nullptr;
      });
}

void EndItemEdit(VerdPanel panel, VerdListItem row, const char* text, bool commit) {
  WithItem(panel, row, 0, [&](CVXAnnotPanelHandler& h, CVXPanelItem& i) {
    // With `commit` false the typed text is dropped and the handler is not called, so the comment
    // keeps its old text.
    if (commit && i.GetKind() == ItemKind::kComment)
      h.CommitEditedText(static_cast<CVXPanelAnnotItem&>(i), text);
    return 0;
  });
}

VerdMenu GetEditMenu(VerdPanel panel, VerdListItem row) {
  return WithItem<VerdMenu>(panel, row, nullptr,
                            [](CVXAnnotPanelHandler& h, CVXPanelItem& i) -> VerdMenu {
                              // Rows of other kinds have no text editor menu; returning here also
                              // keeps the cast below valid.
                              if (i.GetKind() != ItemKind::kComment) return nullptr;
                              return BuildTextEditMenu(h, static_cast<CVXPanelAnnotItem&>(i));
                            });
}

bool CanDeleteSelection(VerdPanel panel) {
  return WithPanel(panel, false, [](CVXAnnotPanelHandler& h) { return h.CanDeleteSelection(); });
}

void DeleteSelection(VerdPanel panel) {
  WithPanel(panel, 0, [](CVXAnnotPanelHandler& h) {
    h.DeleteSelection();
    return 0;
  });
}

// ---- the toolbar ----

struct ButtonLook {
  const char* name;
  const char* icon;
  StringId label;
  StringId help;
  std::int16_t priority;
  VerdToolButtonExecuteProc execute;
  // Null means that the button is enabled whenever there is a front comments panel, through
  // HasPanel.
  VerdToolButtonTestProc enabled;
  void (*fill)(VerdMenu, void*);  // a menu that drops down, filled as it opens
  const char* menuName;
  // Last and defaulted, so that entries without it can leave it out; Show is the one that sets it.
  void (*attach)(VerdMenu) = nullptr;  // or one that fills itself
};

// Used both to show the buttons and as the default enable test. The body is reached only when a
// handler was found, so it can simply return true.
bool HasPanel(void*) {
  return WithFront(false, [](CVXAnnotPanelHandler&) { return true; });
}

// AddButton runs through the entries in this order. The lambdas capture nothing, as they must to
// convert to the host's plain procedure types; each one therefore finds its panel through
// WithFront when it is called.
const ButtonLook kButtons[] = {
    {"Vidadi:ExpandAll", "A_ExpandAll_Md_N.png", IDS_PANEL_EXPAND_ALL_BUTTON,
     IDS_PANEL_EXPAND_ALL_HELPTEXT, 1000,
     [](void*) {
       WithFront(0, [](auto& h) {
         h.ExpandAll(true);
         return 0;
       });
     },
     &HasPanel, nullptr, nullptr},
    {"Vidadi:CollapseAll", "A_CollapseAll_Md_N.png", IDS_PANEL_COLLAPSE_ALL_BUTTON,
     IDS_PANEL_COLLAPSE_ALL_HELPTEXT, 625,
     [](void*) {
       WithFront(0, [](auto& h) {
         h.ExpandAll(false);
         return 0;
       });
     },
     &HasPanel, nullptr, nullptr},
    {"Vidadi:Next", "A_Down_Md_N.png", IDS_PANEL_NEXT_BUTTON, IDS_PANEL_NEXT_HELPTEXT, 950,
     [](void*) {
       WithFront(0, [](auto& h) {
         h.SelectAdjacentComment(true);
         return 0;
       });
     },
     [](void*) { return WithFront(false, [](auto& h) { return h.HasAdjacentComment(true); }); },
     nullptr, nullptr},
    {"Vidadi:Previous", "A_Up_Md_N.png", IDS_PANEL_PREVIOUS_BUTTON, IDS_PANEL_PREVIOUS_HELPTEXT,
     650,
     [](void*) {
       WithFront(0, [](auto& h) {
         h.SelectAdjacentComment(false);
         return 0;
       });
     },
     [](void*) { return WithFront(false, [](auto& h) { return h.HasAdjacentComment(false); }); },
     nullptr, nullptr},
    {"Vidadi:S1", nullptr, IDS_GENERIC_STRING, IDS_GENERIC_STRING, 0, nullptr, nullptr, nullptr,
     nullptr},
    {"Vidadi:Reply", "A_ReplyComments_Md_N.png", IDS_PANEL_REPLY_BUTTON, IDS_PANEL_REPLY_HELPTEXT,
     900,
     [](void*) {
       WithFront(0, [](auto& h) {
         h.ReplyToSelection();
         return 0;
       });
     },
     [](void*) { return WithFront(false, [](auto& h) { return h.CanReplyToSelection(); }); },
     nullptr, nullptr},
    {"Vidadi:Delete", "A_Delete_Md_N.png", IDS_PANEL_DELETE_BUTTON, IDS_PANEL_DELETE_HELPTEXT, 600,
     [](void*) {
       WithFront(0, [](auto& h) {
         h.DeleteSelection();
         return 0;
       });
     },
     [](void*) { return WithFront(false, [](auto& h) { return h.AllSelectedChangeable(); }); },
     nullptr, nullptr},
    {"Vidadi:Status", "A_Status_Md_N.png", IDS_PANEL_STATUS_BUTTON, IDS_PANEL_STATUS_HELPTEXT, 850,
     nullptr, nullptr, &FillStatusMenu, "Vidadi:StatusByButtonMenu"},
    {"Vidadi:Mark", "A_OnCheckmark_Md_N.png", IDS_PANEL_MARK_BUTTON, IDS_PANEL_MARK_HELPTEXT, 800,
     [](void*) {
       WithFront(0, [](auto& h) {
         h.ToggleCheckMarksOfSelection();
         return 0;
       });
     },
     [](void*) { return WithFront(false, [](auto& h) { return h.CanChangeSelectedComments(); }); },
     nullptr, nullptr},
    {"Vidadi:S2", nullptr, IDS_GENERIC_STRING, IDS_GENERIC_STRING, 0, nullptr, nullptr, nullptr,
     nullptr},
    {"Vidadi:Show", "A_ShowComments_Md_N.png", IDS_PANEL_SHOW_BUTTON, IDS_PANEL_SHOW_HELPTEXT, 1000,
     nullptr, nullptr, nullptr, "Vidadi:ShowButtonMenu", &AttachPanelShowMenu},
    {"Vidadi:SortBy", "A_Sort_Md_N.png", IDS_PANEL_SORT_BY_BUTTON, IDS_PANEL_SORT_BY_HELPTEXT, 925,
     nullptr, nullptr, &FillSortMenu, "Vidadi:SortByButtonMenu"},
    {"Vidadi:Find", "A_SearchComments_Md_N.png", IDS_PANEL_FIND_BUTTON, IDS_PANEL_FIND_HELPTEXT,
     700,
     [](void*) {
       WithFront(0, [](CVXAnnotPanelHandler& h) {
         // The handler may have no document, in which case the click does nothing.
         if (const VXDoc doc = h.GetDocument()) gHost.verdViewUI->SearchDoc(doc);
         return 0;
       });
     },
     &HasPanel, nullptr, nullptr},
    {"Vidadi:PrintComments", "A_PrintComments_Md_N.png", IDS_PANEL_SUMMARIZE_BUTTON,
     IDS_PANEL_SUMMARIZE_HELPTEXT, 750, nullptr, &CanSummarizeFromPanel, &FillSummarizeMenu,
     "Vidadi:SummarizeButtonMenu"},
};

void AddButton(const ButtonLook& look) {
  const VerdViewTable& view = *gHost.verdView.table;
  // Either way of supplying a menu counts, since Show has `attach` but no `fill`.
  const bool dropsMenu = look.fill != nullptr || look.attach != nullptr;
  // Vidadi:S1 has no icon, no action and no menu, so it becomes a separator. Vidadi:Status also
  // has no action, but its `fill` makes it a menu button.
  const bool separator = look.icon == nullptr && look.execute == nullptr && !dropsMenu;
  const VerdToolButton button = view.NewToolButton(gHost.core->InternAtom(look.name), separator);
  if (!separator) {
    // A missing icon is skipped and the button still gets its label, help text and procedures.
    if (const VerdIcon icon = GetCachedIcon(look.icon)) view.SetToolButtonIcon(button, icon);
    view.SetToolButtonLabel(button, Localized(look.label).c_str(), look.priority);
    view.SetToolButtonHelpText(button, Localized(look.help).c_str());
    if (look.execute != nullptr) view.SetToolButtonExecuteProc(button, look.execute, nullptr);
    view.SetToolButtonEnableProc(button, look.enabled != nullptr ? look.enabled : &HasPanel,
                                 nullptr);
    view.SetToolButtonVisibleProc(button, &HasPanel, nullptr);
    if (dropsMenu) {
      const VerdMenu menu = view.NewMenu(look.name, look.menuName, gHost.extension);
      // The menu is created empty, and `fill` runs each time it is about to show, so its items can
      // match the panel that is in front then.
      if (look.fill != nullptr) UI().SetMenuWillShowProc(menu, look.fill, nullptr);
      if (look.attach != nullptr) look.attach(menu);
      UI().AttachToolButtonMenu(button, menu);
      // The menu is released only after it has been attached; the other way round, the button
      // could be given a menu that no longer exists.
      view.ReleaseMenu(menu);
      // Remembered so that UnregisterCommentsPanel can detach the menu again. Every button given a
      // menu must be listed here.
      gMenuButtons.push_back(button);
    }
  }
  view.AddToolbarButton(gToolbar, button, kVerdToolbarAfter, nullptr);
}

VerdToolbar CreateCommentsPanelToolbar() {
  // A second call returns the same toolbar, so no button is added twice and gMenuButtons gets no
  // duplicates.
  if (gToolbar != nullptr) return gToolbar;
  // Assigned before the loop because AddButton reads gToolbar rather than taking it as a
  // parameter.
  gToolbar = gHost.verdView->NewToolbar(kToolbarName, Localized(IDS_VIDADI_COMMENTTOOLBAR).c_str());
  for (const ButtonLook& look : kButtons) AddButton(look);
  return gToolbar;
}

}  // namespace

SXAtom CommentsPanelAtom() { return gPanelName.Get(); }

// Null when no document is active. The lookup goes through the document, so a panel that belongs
// to another open document is never returned.
CVXAnnotPanelHandler* GetFrontCommentsPanel() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr) return nullptr;
  return CVXAnnotPanelHandler::FromPanel(UI().FindDocPanel(doc, gPanelName.Get()));
}

bool RegisterCommentsPanel() {
  // A host without the viewer interface, or without this procedure, has no panels to register
  // with. That counts as success, so the init step does not fail there.
  if (!IsPresent(gHost.verdViewUI) || gHost.verdViewUI->RegisterPanel == nullptr) return true;
  return Guarded(false, &Report, [] {
    // Both strings are set before the record is filled, because assigning to them later could move
    // the characters its pointers refer to.
    gTitle = Localized(IDS_PANEL_MENU_TITLE);
    gTooltip = Localized(IDS_PANEL_TOOLTIP);
    // Static, so that the address passed to RegisterPanel stays valid after this function returns.
    // It is filled by assignment and not by its initialiser, which would run only once; each
    // registration thus takes the current strings and icon.
    static VerdPanelRecord record{};
    // Designated initialisers must follow the order in which VerdPanelRecord declares its members,
    // so a new callback has to be placed by that order. Members not named here get their default
    // or zero value.
    record = VerdPanelRecord{
        .size = sizeof(VerdPanelRecord),
        .name = gPanelName.Get(),
        .title = gTitle.c_str(),
        .tooltip = gTooltip.c_str(),
        .icon = GetCachedIcon("A_NavBarShowComments_Sm_N.png"),
        .toolbar = CreateCommentsPanelToolbar(),
        .Create = &CreatePanel,
        .Destroy = &DestroyPanel,
        .GetMenu = &GetMenu,
        .GetItemText = &GetItemText,
        .GetItemDetail = &GetItemDetail,
        .GetItemIcon = &GetItemIcon,
        .GetItemCheck = &GetItemCheck,
        .GetItemTextColor = &GetItemTextColor,
        .GetItemColor = &GetItemColor,
        .GetItemHeight = &GetItemHeight,
        .ItemStateChanged = &ItemStateChanged,
        .ItemActivated = &ItemActivated,
        .ItemCheckClicked = &ItemCheckClicked,
        .ItemRemoved = &ItemRemoved,
        .GetItemEditText = &GetItemEditText,
        .EndItemEdit = &EndItemEdit,
        .CanDeleteSelection = &CanDeleteSelection,
        .DeleteSelection = &DeleteSelection,
        .GetEditMenu = &GetEditMenu,
        .GetItemRichDetail = &GetItemRichDetail,
    };
    UI().RegisterPanel(&record);
    return true;
  });
}

bool UnregisterCommentsPanel() {
  // As with registering, a host that lacks the procedure leaves nothing to do, and the term step
  // succeeds.
  if (!IsPresent(gHost.verdViewUI) || gHost.verdViewUI->UnregisterPanel == nullptr) return true;
  // At shutdown the log is the one place left to say it; the host drops the panel with the plug-in.
  return Guarded(false, WarnOnError("unregister the comments list", ""), [] {
    UI().UnregisterPanel(gPanelName.Get());
    // Attaching nullptr takes the menu off the button. This comes after the panel type is gone,
    // when no panel of it should need the menus any more.
    for (const VerdToolButton button : gMenuButtons) UI().AttachToolButtonMenu(button, nullptr);
    // Emptied so that a second call would not touch the same buttons again.
    gMenuButtons.clear();
    return true;
  });
}

}  // namespace vidadi
