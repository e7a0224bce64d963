/*
 * Runs the Properties window as a provider for the host. Fill creates the tabs and attaches them
 * to a new window; Show, SetLocked and the selection notices then lead to ShowSelection, which
 * activates the tabs that suit the current tool or the selected comments. These callbacks share
 * gOpen, which describes the open window, and gShowing, which stops an update from starting
 * another. CreatePropertiesWindowProvider must run first, as it installs the callbacks and the
 * hook that removes destroyed tabs from gOpen.
 */
#include "dialogs/props_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/string_resources.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "dialogs/prop_panel_audit.h"
#include "dialogs/prop_panel_general.h"
#include "dialogs/prop_panel_icon.h"
#include "dialogs/prop_panel_keys.h"
#include "dialogs/prop_panel_lines.h"
#include "dialogs/prop_panel_redact.h"
#include "dialogs/prop_panel_sets.h"
#include "dialogs/prop_panels_appearance.h"
#include "handlers/tools/tool_selection.h"
#include "handlers/tools/vx_annot_tool.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "selection/selected_vidadi.h"
#include "ui/propbar/props_kinds.h"

namespace vidadi {

namespace {

/// The open window and its tabs (the host destroys them with the window).
struct OpenWindow {
  // Null while no window is open; OnSelectionChange then ignores its notices.
  VerdPropsWindow window = nullptr;
  VXDoc doc = nullptr;
  std::vector<CZDMVidadiPropsPanel*> panels;
  // The tabs shown now, a subset of `panels`. HideActivePanels switches off exactly these.
  std::vector<CZDMVidadiPropsPanel*> active;
  std::vector<CPDAnnot*> selection;
};

OpenWindow gOpen;
// Has static storage because the host is given its address, not a local object that would end with
// the registering call.
VerdPropertiesProvider gProvider{};
// The wrapped OnSelectionChange, kept so that the notices can be unregistered with the same
// pointer they were registered with.
VerdCallback gSelectionProc = nullptr;
// True while ShowSelection is at work.
bool gShowing = false;

/// The tabs of a window, in their order there.
std::vector<CZDMVidadiPropsPanel*> MakePanels() {
  // The position in this list becomes the position given to Attach. Fill has to attach or free
  // each object, since the list holds raw pointers.
  std::vector<CZDMVidadiPropsPanel*> made;
  made.push_back(new CZDMFreeTextPropsPanel(false));
  made.push_back(new CZDMFreeTextPropsPanel(true));
  made.push_back(new CZDMGenAppearancePropsPanel);
  made.push_back(new CZDMIconPropsPanel("PPanelAppearFileAttach"));
  made.push_back(new CZDMIconPropsPanel("PPanelAppearSound"));
  made.push_back(new CZDMIconPropsPanel("PPanelAppearText"));
  made.push_back(new CZDMInkPropsPanel);
  made.push_back(new CZDMLinePropsPanel(false));
  made.push_back(new CZDMLinePropsPanel(true));
  made.push_back(new CZDMMarkupPropsPanel);
  made.push_back(new CZDMRedactPropsPanel);
  made.push_back(new CZDMRegionPropsPanel);
  made.push_back(new CZDMStampPropsPanel);
  made.push_back(new CZDMGenericPropsPanel);
  auto* history = new CZDMAuditPropsPanel;
  history->Exclude(gHost.core->InternAtom("CollabStatus"));  // the review's own status
  made.push_back(history);
  return made;
}

// A missing lock property, or one that is not a boolean, counts as unlocked.
bool IsLocked(CPDAnnot& annot) {
  CAgg value;
  annot.GetProperty(panel_keys::gLock.Get(), value);
  return value.GetKind() == kAggBool && value.AsBool();
}

void HideActivePanels() {
  for (CZDMVidadiPropsPanel* panel : gOpen.active) panel->Activate(false);
  gOpen.active.clear();
}

/// "Rectangle Tool Properties": the tool's name, then the word the window
/// shows for nothing in particular.
std::string ToolWindowTitle(PropsKind kind) {
  char tool[128] = {};
  char word[128] = {};
  CopyLocalizedString(PropsKindTitle(kind), tool, sizeof tool);
  CopyLocalizedString(IDS_PROPS_TITLE_GENERIC, word, sizeof word);
  return std::string(tool) + " " + word;
}

/// Tool mode: the tabs of the tool's kind edit its defaults.
void ShowTool(VerdPropsWindow window, VXDoc doc, CVXAnnotTool& tool) {
  PanelList atoms;
  const PropsKind kind = PropsKindOfTool(tool.Record(), &atoms);
  // The old tabs go off before the new ones come on, so a tab used by both is activated afresh and
  // is not listed twice in `active`.
  HideActivePanels();
  for (SXAtom atom : atoms)
    for (CZDMVidadiPropsPanel* panel : gOpen.panels)
      if (panel->panelId() == atom) {
        panel->Activate(true);
        panel->SetToolSelection(doc, tool);
        gOpen.active.push_back(panel);
      }
  gHost.verdViewUI->SetPropertiesTitle(window, ToolWindowTitle(kind).c_str());
  gHost.verdViewUI->SetPropertiesSingleSelection(window, false);
  gHost.verdViewUI->SetPropertiesSelection(window, false, false, false);  // no lock for a tool
}

void ShowSelection(VerdPropsWindow window, VXDoc doc) {
  // Activating tabs or setting their selection can lead back here; the nested call returns and
  // leaves the running one to finish.
  if (gShowing) return;
  gShowing = true;
  // The error is held until gShowing is false again. If it escaped directly, the flag would stay
  // set and later calls would return without updating the window.
  const std::int32_t error = CatchHostError([&] {
    gOpen.window = window;
    gOpen.doc = doc;
    gOpen.selection.clear();
    // A selected tool takes precedence over selected comments, and gOpen.selection stays empty.
    // The return below leaves just the lambda, so gShowing is still reset.
    if (CVXAnnotTool* tool = SelectedTool(doc)) {
      ShowTool(window, doc, *tool);
      return;
    }
    if (doc != nullptr) CollectSelectedVidadi(doc, gOpen.selection, true);
    const PanelSet set = PanelSetOfSelection(gOpen.selection);
    HideActivePanels();
    // all_of is true for an empty range, hence the separate test for emptiness. One locked comment
    // out of two gives locked false and editable true; two out of two give locked true and
    // editable false.
    const bool locked =
        !gOpen.selection.empty() && std::all_of(gOpen.selection.begin(), gOpen.selection.end(),
                                                [](CPDAnnot* annot) { return IsLocked(*annot); });
    const bool editable = !gOpen.selection.empty() && !locked;
    // Follows the order of the panel set. An id without a matching panel in this window is passed
    // over.
    for (const char* id : set.panels) {
      const SXAtom atom = gHost.core->InternAtom(id);
      for (CZDMVidadiPropsPanel* panel : gOpen.panels)
        if (panel->panelId() == atom) {
          panel->Activate(true);
          panel->SetSelection(doc, gOpen.selection, editable, editable);
          gOpen.active.push_back(panel);
        }
    }
    char title[256] = {};
    CopyLocalizedString(set.title, title, sizeof title);
    gHost.verdViewUI->SetPropertiesTitle(window, title);
    gHost.verdViewUI->SetPropertiesSingleSelection(window, gOpen.selection.size() == 1);
    gHost.verdViewUI->SetPropertiesSelection(window, !gOpen.selection.empty(), locked,
                                             !gOpen.selection.empty());
  });
  gShowing = false;
  Reraise(error);
}

// Creates the tabs for a new window. Errors are reported to the host by code and do not leave the
// callback.
void Fill(VerdPropsWindow window, void*) {
  Guarded(
      0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
      [&] {
        // Starts from an empty state, so tabs, document and selection of an earlier window do not
        // carry over.
        gOpen = OpenWindow{};
        gOpen.window = window;
        std::int32_t position = 0;
        std::int32_t failure = 0;
        for (CZDMVidadiPropsPanel* panel : MakePanels()) {
          // Listed before Attach, so that ForgetPanel finds the tab if it is destroyed later.
          gOpen.panels.push_back(panel);
          // Each tab's error is caught separately. If the second and the fifth fail, the others
          // are still attached at their own positions, and the second one's error is raised after
          // the loop.
          const std::int32_t error = CatchHostError([&] { panel->Attach(window, position); });
          ++position;
          if (error == 0) continue;
          // A tab the window did not take is the plug-in's to free; the
          // others still come.
          if (gHost.verdViewUI->GetPropertyPanelRecord(window, panel->panelId()) == nullptr)
            delete panel;
          if (failure == 0) failure = error;
        }
        Reraise(failure);
        return 0;
      });
}

void Show(VerdPropsWindow window, VXDoc doc, void*) {
  Guarded(
      0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
      [&] {
        ShowSelection(window, doc);
        return 0;
      });
}

// Writes the lock to the comments selected at this moment, collected anew instead of taken from
// gOpen.selection, then redraws the tabs.
void SetLocked(VerdPropsWindow window, bool locked, void*) {
  Guarded(
      0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
      [&] {
        CPDAnnotFactory* factory = AnnotFactory();
        std::vector<CPDAnnot*> annots;
        if (gOpen.doc != nullptr) CollectSelectedVidadi(gOpen.doc, annots, true);
        if (annots.empty() || factory == nullptr) return 0;
        const PDDoc document = annots.front()->GetDocument();
        // Several comments are wrapped in one batch with a shared undo and redo text. A single
        // comment is written without one.
        const bool oneStep = annots.size() > 1;
        if (oneStep) factory->BeginBatch(document);
        // The error is caught so that a batch that was begun is also ended. If the third of five
        // writes fails, the remaining two are skipped, EndBatch still runs, and the error is
        // raised afterwards.
        const std::int32_t error = CatchHostError([&] {
          for (CPDAnnot* annot : annots)
            annot->SetProperty(panel_keys::gLock.Get(), CAgg(locked), AnnotChange::kRecordAndStamp);
        });
        if (oneStep) {
          const CTextStringPtr undo(LoadLocalizedTextString(IDS_UNDO_ANNOT_BLOCKCHANGE));
          const CTextStringPtr redo(LoadLocalizedTextString(IDS_REDO_ANNOT_BLOCKCHANGE));
          factory->EndBatch(document, undo.get(), redo.get(), false);
        }
        Reraise(error);
        ShowSelection(window, gOpen.doc);  // a locked comment's tabs cannot edit
        return 0;
      });
}

/// The window follows the selection of its document while it is open.
void OnSelectionChange(const VerdNotice* notice, void*) {
  // Selection notices that arrive during an update are dropped, since ShowSelection is already
  // reading the selection.
  if (gOpen.window == nullptr || gShowing || notice == nullptr) return;
  // A notice from another document is ignored. One that names no document is accepted and
  // refreshes the window for gOpen.doc.
  if (notice->viewerDoc != gOpen.doc && notice->viewerDoc != nullptr) return;
  // A notification handler must not raise; the window shows the next selection.
  Guarded(false, WarnOnError("show the selection in the Properties window", ""), [&] {
    ShowSelection(gOpen.window, gOpen.doc);
    return true;
  });
}

// Adding and removing go through the same loop with the same arguments, so the two notices cannot
// get out of step.
void RegisterSelectionNotices(bool on) {
  const auto change =
      on ? gHost.verdView->RegisterNotification : gHost.verdView->UnregisterNotification;
  for (VerdNotification number :
       {VerdNotification::kAnnotAddedToSelection, VerdNotification::kAnnotRemovedFromSelection})
    change(number, gHost.extension, gSelectionProc, nullptr);
}

// Installed as the panel-gone hook. The tab leaves both lists, so neither keeps a pointer to a
// destroyed object. Removing the last one clears the window handle too, which stops
// OnSelectionChange.
void ForgetPanel(CZDMVidadiPropsPanel* panel) {
  std::erase(gOpen.panels, panel);
  std::erase(gOpen.active, panel);
  if (gOpen.panels.empty()) gOpen = OpenWindow{};  // the window closed
}

}  // namespace

bool CreatePropertiesWindowProvider() {
  return Guarded(false, WarnOnError("register the Properties window", ""), [] {
    RegisterToolSelectionKind();
    // The record is filled in and the hook installed before the host receives the provider,
    // because the host may call it from then on.
    gProvider.size = sizeof(gProvider);
    gProvider.Fill = &Fill;
    gProvider.Show = &Show;
    gProvider.SetLocked = &SetLocked;
    SetPanelGoneHook(&ForgetPanel);
    gHost.verdViewUI->SetPropertiesProvider(&gProvider);
    // Must precede the registration below, which passes gSelectionProc on.
    gSelectionProc = gHost.core->WrapCallback(gHost.extension, ToVerdProc(&OnSelectionChange));
    RegisterSelectionNotices(true);
    return true;
  });
}

bool DestroyPropertiesWindowProvider() {
  // At shutdown the log is the one place left to say it; the host drops its provider with the
  // plug-in.
  Guarded(false, WarnOnError("unregister the Properties window", ""), [] {
    // The pointer is null if creation failed before wrapping the callback; there is then nothing
    // to unregister. The notices end before the provider is withdrawn, so closing the window does
    // not bring more of them.
    if (gSelectionProc != nullptr) RegisterSelectionNotices(false);
    gHost.verdViewUI->SetPropertiesProvider(nullptr);  // an open window closes
    return true;
  });
  // Returns true even when unregistering failed; the failure shows up as a warning only.
  return true;
}

}  // namespace vidadi
