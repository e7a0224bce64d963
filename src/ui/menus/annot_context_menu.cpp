/*
 * Builds the context menu of the selected comments and runs its commands. FillAnnotContextMenu
 * adds the items, each with a pair of small procedures that receive the page view as their data
 * and forward to the real command or test. Those forwarders catch host errors: a failing command
 * is reported, and a failing test just disables its item. The note item's direction is settled
 * while the menu is filled and kept in gOpenNoteRequest until the command runs.
 */
#include "annot_context_menu.h"

#include <vector>

#include "collab_mgr.h"
#include "host_error.h"
#include "host_tables.h"
#include "menu_builders.h"
#include "menu_holds.h"
#include "pd_annot.h"
#include "pd_annot_factory.h"
#include "popup_commands.h"
#include "selected_vidadi.h"
#include "viewer_documents.h"

namespace vidadi {

namespace {

constexpr const char* kMenuTitle = "VidadiRightClickMenu";
constexpr const char* kMenuName = "Vidadi:VidadiRightClickMenu";
constexpr const char* kDeleteName = "Vidadi:Delete";
constexpr const char* kNoteName = "Vidadi:OpenCloseNote";
constexpr const char* kReplyName = "Vidadi:Reply";
constexpr const char* kReplyToOrigName = "Vidadi:ReplyToOrig";
constexpr const char* kResetNoteName = "Vidadi:ResetNoteLocation";

/// Whether the note item, as the menu was built, opens the note.
bool gOpenNoteRequest = true;

/// The items carry the page view of the menu as their data: the pop-up
/// note window's menu runs them after the filling has returned.
VXPageView ViewOf(void* data) { return static_cast<VXPageView>(data); }

/// Runs a command on the menu's page view; a host error is reported.
template <typename Command>
void RunOnMenuView(void* data, Command&& command) {
  // Nothing may escape from here into the host's menu code, so the error ends in a report. A null
  // view makes the command do nothing.
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [&] {
        if (ViewOf(data) != nullptr) command(ViewOf(data));
        return 0;
      });
}

template <typename Test>
bool AskOnMenuView(void* data, Test&& test) {
  // A null view or a host error answers false, which leaves the item disabled without a report.
  return ViewOf(data) != nullptr && Guarded(false, [&] { return test(ViewOf(data)); });
}

void RunDelete(void* data) { RunOnMenuView(data, &DeleteSelectedVidadi); }
bool CanDelete(void* data) { return AskOnMenuView(data, &CanDeleteSelectedVidadi); }
// Uses the direction the item's label promised rather than asking again, so the command does what
// the user read even if the note has changed state since.
void RunNote(void* data) {
  RunOnMenuView(data, [](VXPageView view) { OpenOrCloseNote(view, gOpenNoteRequest); });
}
bool CanNote(void* data) { return AskOnMenuView(data, &CanOpenOrCloseNote); }
void RunReply(void* data) { RunOnMenuView(data, &ReplyToSelectedAnnot); }
bool CanReply(void* data) { return AskOnMenuView(data, &CanReplyToSelectedAnnot); }
void RunReplyToOrig(void* data) { RunOnMenuView(data, &ReplyToThreadRoot); }

/// A reply offers to answer the comment its thread began with as well.
bool TargetIsReply(VXPageView pageView) {
  CPDAnnot* target = NoteCommandTarget(pageView);
  return target != nullptr && target->IsReply();
}
void RunResetNote(void* data) { RunOnMenuView(data, &ResetNoteWindowLocation); }
bool CanResetNote(void* data) { return AskOnMenuView(data, &CanResetNoteWindowLocation); }

/// The note item offers to close a note the viewer has open.
bool NoteIsOpen(VXPageView pageView) {
  CPDAnnot* target = NoteCommandTarget(pageView);
  return target != nullptr && gHost.verdViewUI->IsAnnotPopupOpen(target->GetAnnotHandle());
}

}  // namespace

// Does nothing when no comment is selected or there is no factory; both are checked before the
// selection is cleared, so it survives in those cases.
void DeleteSelectedVidadi(VXPageView pageView) {
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  // Collected before the selection is cleared, since afterwards there would be nothing left to
  // collect.
  std::vector<CPDAnnot*> selected;
  CollectSelectedVidadi(doc, selected, false);
  CPDAnnotFactory* factory = AnnotFactory();
  if (selected.empty() || factory == nullptr) return;
  // Deleted comments leave the selection first, so that nothing shows them.
  gHost.verdView->ClearAnnotSelection(doc);
  factory->DeleteVidadi(selected, true);
}

// The whole selection is put to the review at once, as a request to modify, and an empty selection
// or a missing manager answers no.
bool CanDeleteSelectedVidadi(VXPageView pageView) {
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  const CVXCollabMgr* collab = CVXCollabMgr::Get();
  std::vector<CPDAnnot*> selected;
  CollectSelectedVidadi(doc, selected, false);
  return !selected.empty() && collab != nullptr &&
         collab->CanPerformAnnotOperation(gHost.verdView->PDDocOfDoc(doc), AnnotOperation::kModify,
                                          selected);
}

std::int32_t FillAnnotContextMenu(VerdMenu menu, VXPageView pageView, std::int32_t position) {
  void* const data = pageView;
  // Must come before the note item is added, because the label depends on it. If the state cannot
  // be read, NoteIsOpen counts as false and the item offers to open the note.
  gOpenNoteRequest = !Guarded(false, [&] { return NoteIsOpen(pageView); });
  const std::int32_t first = position;
  AddMenuItem(menu, kNoteName, gOpenNoteRequest ? IDS_MENU_OPEN_NOTE : IDS_MENU_CLOSE_NOTE,
              {.execute = &RunNote, .enable = &CanNote}, nullptr, position++, data);
  // This item is left out, not disabled, when the target is no reply, so the number of items
  // varies. From position 3 a reply gets five items at 3 to 7; another comment gets four at 3 to
  // 6.
  if (Guarded(false, [&] { return TargetIsReply(pageView); }))
    AddMenuItem(menu, kReplyToOrigName, IDS_MENU_REPLY_TO_ORIG,
                {.execute = &RunReplyToOrig, .enable = &CanReply}, nullptr, position++, data);
  AddMenuItem(menu, kReplyName, IDS_MENU_REPLY, {.execute = &RunReply, .enable = &CanReply},
              nullptr, position++, data);
  AddMenuItem(menu, kResetNoteName, IDS_MENU_RESET_LOCATION,
              {.execute = &RunResetNote, .enable = &CanResetNote}, nullptr, position++, data);
  AddMenuItem(menu, kDeleteName, IDS_MENU_DELETE, {.execute = &RunDelete, .enable = &CanDelete},
              nullptr, position++, data);
  // Derived from the positions used, so it stays right with or without the optional item; a caller
  // adding items of its own continues at `position` plus this answer.
  return position - first;
}

void ShowAnnotContextMenu(VXPageView pageView, double x, double y) {
  const VerdViewTable& view = *gHost.verdView.table;
  // The hold spans the pop-up call, so the menu outlives the command chosen from it.
  const StMenuHold menu(view.NewMenu(kMenuTitle, kMenuName, gHost.extension));
  FillAnnotContextMenu(menu.get(), pageView, 0);
  view.PopUpMenu(pageView, menu.get(), x, y, true, 0);
}

}  // namespace vidadi
