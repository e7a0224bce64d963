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
constexpr const char* kResetNoteName = "Vidadi:ResetNoteLocation";

/// Whether the note item, as the menu was built, opens the note.
bool gOpenNoteRequest = true;

/// The page view the menu is shown over, while it is.
VXPageView gMenuPageView = nullptr;

class StMenuPageView {
 public:
  explicit StMenuPageView(VXPageView pageView) : saved_(gMenuPageView) { gMenuPageView = pageView; }
  ~StMenuPageView() { gMenuPageView = saved_; }
  StMenuPageView(const StMenuPageView&) = delete;
  StMenuPageView& operator=(const StMenuPageView&) = delete;

 private:
  VXPageView saved_;
};

void RunDelete(void*) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        if (gMenuPageView != nullptr) DeleteSelectedVidadi(gMenuPageView);
        return 0;
      });
}

bool CanDelete(void*) {
  return gMenuPageView != nullptr &&
         Guarded(false, [] { return CanDeleteSelectedVidadi(gMenuPageView); });
}

/// Runs a command on the menu's page view; a host error is reported.
template <typename Command>
void RunOnMenuView(Command&& command) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [&] {
        if (gMenuPageView != nullptr) command(gMenuPageView);
        return 0;
      });
}

template <typename Test>
bool AskOnMenuView(Test&& test) {
  return gMenuPageView != nullptr && Guarded(false, [&] { return test(gMenuPageView); });
}

void RunNote(void*) {
  RunOnMenuView([](VXPageView view) { OpenOrCloseNote(view, gOpenNoteRequest); });
}
bool CanNote(void*) { return AskOnMenuView(&CanOpenOrCloseNote); }
void RunReply(void*) { RunOnMenuView(&ReplyToSelectedAnnot); }
bool CanReply(void*) { return AskOnMenuView(&CanReplyToSelectedAnnot); }
void RunResetNote(void*) { RunOnMenuView(&ResetNoteWindowLocation); }
bool CanResetNote(void*) { return AskOnMenuView(&CanResetNoteWindowLocation); }

/// The note item offers to close a note the viewer has open.
bool NoteIsOpen(VXPageView pageView) {
  CPDAnnot* target = NoteCommandTarget(pageView);
  return target != nullptr && gHost.verdViewUI->IsAnnotPopupOpen(target->GetAnnotHandle());
}

}  // namespace

void DeleteSelectedVidadi(VXPageView pageView) {
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  std::vector<CPDAnnot*> selected;
  CollectSelectedVidadi(doc, selected, false);
  CPDAnnotFactory* factory = AnnotFactory();
  if (selected.empty() || factory == nullptr) return;
  // Deleted comments leave the selection first, so that nothing shows them.
  gHost.verdView->ClearAnnotSelection(doc);
  factory->DeleteVidadi(selected, true);
}

bool CanDeleteSelectedVidadi(VXPageView pageView) {
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  const CVXCollabMgr* collab = CVXCollabMgr::Get();
  std::vector<CPDAnnot*> selected;
  CollectSelectedVidadi(doc, selected, false);
  return !selected.empty() && collab != nullptr &&
         collab->CanPerformAnnotOperation(gHost.verdView->PDDocOfDoc(doc), AnnotOperation::kModify,
                                          selected);
}

void ShowAnnotContextMenu(VXPageView pageView, double x, double y) {
  const VerdViewTable& view = *gHost.verdView.table;
  const StMenuPageView shownOver(pageView);
  const StMenuHold menu(view.NewMenu(kMenuTitle, kMenuName, gHost.extension));
  gOpenNoteRequest = !Guarded(false, [&] { return NoteIsOpen(pageView); });
  std::int32_t position = 0;
  AddMenuItem(menu.get(), kNoteName, gOpenNoteRequest ? IDS_MENU_OPEN_NOTE : IDS_MENU_CLOSE_NOTE,
              {.execute = &RunNote, .enable = &CanNote}, nullptr, position++, nullptr);
  AddMenuItem(menu.get(), kReplyName, IDS_MENU_REPLY, {.execute = &RunReply, .enable = &CanReply},
              nullptr, position++, nullptr);
  AddMenuItem(menu.get(), kResetNoteName, IDS_MENU_RESET_LOCATION,
              {.execute = &RunResetNote, .enable = &CanResetNote}, nullptr, position++, nullptr);
  AddMenuItem(menu.get(), kDeleteName, IDS_MENU_DELETE,
              {.execute = &RunDelete, .enable = &CanDelete}, nullptr, position++, nullptr);
  view.PopUpMenu(pageView, menu.get(), x, y, true, 0);
}

}  // namespace vidadi
