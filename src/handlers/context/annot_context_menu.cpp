// The context menu of a comment: a right press selects the comment unless
// it is selected, then the menu of the selected comments shows there. The
// items go in at the top of the menu, so they are added bottom first, after
// whatever a subtype's handler inserted.
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/context/comment_threads.h"
#include "handlers/context/context_commands.h"
#include "handlers/context/group_commands.h"
#include "handlers/popups/popup_commands.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/drag/click_dispatch.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "selection/selected_vidadi.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/menus/menu_item_ref.h"
#include "ui/menus/state_model_items.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

constexpr std::int32_t kTop = 0;
constexpr const char* kMenuTitle = "VidadiRightClickMenu";
constexpr const char* kMenuName = "Vidadi:VidadiRightClickMenu";
constexpr const char* kStatusMenuName = "Vidadi:Set Status";

CachedAtom& gTypewriterIntent = pdf_names::gFreeTextTypewriter;

using Handler = CVXAnnotAnnotHandler;

Handler& HandlerOf(void* clientData) { return *static_cast<Handler*>(clientData); }

/// Runs a command on the menu's page view; a host error is reported.
template <typename Command>
void Run(void* clientData, Command&& command) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [&] {
        if (VXPageView view = HandlerOf(clientData).menuPageView()) command(view);
        return 0;
      });
}

/// Asks a test on the menu's page view; a host error answers false.
template <typename Test>
bool Ask(void* clientData, Test&& test) {
  const VXPageView view = HandlerOf(clientData).menuPageView();
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return view != nullptr && Guarded(false, [&] { return test(view); });
}

VXDoc DocOf(VXPageView view) { return gHost.verdView->DocOfPageView(view); }

bool CanEditOnView(Handler& handler, VXPageView view) {
  return handler.CanEditVidadi(gHost.verdView->PDDocOfDoc(DocOf(view)));
}

// ---- the items' procedures ----

void RunMakeDefaults(void* data) { Run(data, &MakePropertiesDefault); }
void RunProperties(void* data) {
  Run(data, [](VXPageView view) { gHost.verdView->ShowSelectionProperties(DocOf(view)); });
}
bool AnySelected(void* data) {
  return Ask(data, [](VXPageView view) { return CountSelectedVidadi(DocOf(view)) > 0; });
}
bool OneSelected(void* data) {
  return Ask(data, [](VXPageView view) { return CountSelectedVidadi(DocOf(view)) == 1; });
}
bool MakeDefaultsVisible(void* data) {
  return Ask(data, [](VXPageView view) { return IsMakeDefaultsItemVisible(DocOf(view)); });
}

void RunReply(void* data) {
  Run(data, [](VXPageView view) { ReplyToSelectedAnnot(view); });
}
void RunReplyToRoot(void* data) {
  Run(data, [](VXPageView view) {
    CPDAnnot* target = MenuCommandTarget(DocOf(view));
    if (target == nullptr) return;
    SelectAnnotHandle(DocOf(view), ThreadRootOf(target->GetAnnotHandle()));
    ReplyToSelectedAnnot(view);
  });
}
bool MayReply(void* data) { return Ask(data, &CanReplyToSelectedAnnot); }

void RunGroup(void* data) {
  Run(data, [&](VXPageView view) {
    if (CPDAnnot* head = HandlerOf(data).menuAnnot()) GroupSelection(HandlerOf(data), view, *head);
  });
}
bool MayGroup(void* data) {
  return Ask(data, [&](VXPageView view) { return CanGroupSelection(HandlerOf(data), view); });
}
void RunUngroup(void* data) { Run(data, &UngroupSelection); }
bool MayUngroup(void* data) {
  return Ask(data, [&](VXPageView view) { return CanUngroupSelection(HandlerOf(data), view); });
}

void RunDelete(void* data) { Run(data, &DeleteSelectedVidadi); }
bool CanDelete(void* data) { return Ask(data, &CanDeleteSelectedVidadi); }
void RunDeleteRoot(void* data) { Run(data, &DeleteThreadRoot); }
bool CanDeleteRoot(void* data) { return Ask(data, &CanDeleteThreadRoot); }

void RunResetNote(void* data) { Run(data, &ResetNoteWindowLocation); }
bool CanResetNote(void* data) { return Ask(data, &CanResetNoteWindowLocation); }
void RunNote(void* data) {
  const bool open = HandlerOf(data).openNoteRequest();
  Run(data, [open](VXPageView view) { OpenOrCloseNote(view, open); });
}
bool CanNote(void* data) { return Ask(data, &CanOpenOrCloseNote); }

void RunMark(void* data) { Run(data, &MarkSelection); }
void RunUnmark(void* data) { Run(data, &UnmarkSelection); }
bool CanEdit(void* data) {
  return Ask(data, [data](VXPageView view) { return CanEditOnView(HandlerOf(data), view); });
}

const StateItemRecord& RecordOf(void* data) { return *static_cast<StateItemRecord*>(data); }
void RunSetState(void* data) {
  const StateItemRecord& record = RecordOf(data);
  Run(record.owner,
      [&](VXPageView view) { SetStateOfSelection(view, record.model, record.state); });
}
bool CanSetState(void* data) { return CanEdit(RecordOf(data).owner); }
bool IsStateSet(void* data) {
  const StateItemRecord& record = RecordOf(data);
  return Ask(record.owner, [&](VXPageView view) {
    return IsStateSetOnSelection(view, record.model, record.state);
  });
}

// ---- building ----

/// Whether the comment's note shows now.
bool NoteShown(CPDAnnot& annot) {
  // A note whose state cannot be read counts as hidden: the menu offers to show it.
  return Guarded(false, WarnOnError("ask whether a comment's pop-up is open", ""),
                 [&] { return gHost.verdViewUI->IsAnnotPopupOpen(annot.GetAnnotHandle()); });
}

void AddStatusMenu(Handler& handler, VXPageView pageView, VerdMenu menu) {
  const VerdViewTable& view = *gHost.verdView.table;
  char title[256] = {};
  CopyLocalizedString(IDS_MENU_SET_STATUS, title, sizeof title);
  const StMenuHold submenu(view.NewMenu(title, kStatusMenuName, gHost.extension));
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  const PDDoc doc = gHost.verdView->PDDocOfDoc(DocOf(pageView));
  BuildStateModelItems(submenu.get(), handler.statusBlocks(),
                       {.execute = &RunSetState, .enable = &CanSetState, .marked = &IsStateSet},
                       &handler, 0, collab != nullptr ? collab->GetPrivacyEditProc(doc) : nullptr);
  const StMenuItemHold item(view.NewMenuItem(title, kStatusMenuName, submenu.get(), false, 0, 0,
                                             nullptr, gHost.extension));
  view.AddMenuItem(menu, item.get(), kTop);
}

}  // namespace

bool CVXAnnotAnnotHandler::DoRightClick(PDAnnot annot, VXPageView pageView,
                                        const VerdClickRecord* click) {
  if (click == nullptr) return false;
  if (!IsVidadIelected(pageView, annot)) {
    UpdateSelectionOnClick(click->modifiers, DocOf(pageView), annot, click->clickCount);
    gHost.verdView->InvalidatePageViewRect(pageView, nullptr);
  }
  ShowContextMenu(annot, pageView, click->x, click->y);
  return true;
}

void CVXAnnotAnnotHandler::ShowContextMenu(PDAnnot annot, VXPageView pageView, double x, double y) {
  const VerdViewTable& view = *gHost.verdView.table;
  gHost.verdViewUI->PageViewReset(pageView);
  CPDAnnotFactory* factory = AnnotFactory();
  CPDAnnot* found = factory != nullptr ? factory->FindOrCreateAnnot(kFindOnly, annot) : nullptr;
  if (found == nullptr) return;
  struct StMenuTarget {
    Handler& handler;
    StMenuTarget(Handler& h, VXPageView v, CPDAnnot* a) : handler(h) {
      handler.SetMenuTarget(v, a);
    }
    ~StMenuTarget() { handler.SetMenuTarget(nullptr, nullptr); }
  } const target(*this, pageView, found);
  const StMenuHold menu(view.NewMenu(kMenuTitle, kMenuName, gHost.extension));
  AddContextMenuItems(*found, false, pageView, menu.get());
  view.PopUpMenu(pageView, menu.get(), x, y, true, 0);
}

void CVXAnnotAnnotHandler::AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                                               VerdMenu menu) {
  void* self = this;
  AddMenuItem(menu, "Vidadi:Properties", IDS_PANEL_PROPERTIES,
              {.execute = &RunProperties, .enable = &AnySelected}, nullptr, kTop, self);
  AddMenuSeparator(menu, kTop);
  if (annot.GetIntent() != gTypewriterIntent.Get()) {
    AddMenuItem(menu, "Vidadi:MakeDefaults", IDS_MENU_MAKE_DEFAULTS,
                {.execute = &RunMakeDefaults, .enable = &OneSelected}, nullptr, kTop, self);
    MenuItemRef made(menu, kTop);
    gHost.verdView->SetMenuItemVisibleProc(
        made.Get(), gHost.core->WrapCallback(gHost.extension, ToVerdProc(&MakeDefaultsVisible)),
        self);
    AddMenuSeparator(menu, kTop);
  }
  const bool reply = IsThreadReply(annot.GetAnnotHandle());
  if (!popupMenu && !reply) {
    AddMenuItem(menu, "Vidadi:Ungroup", IDS_MENU_UNGROUP,
                {.execute = &RunUngroup, .enable = &MayUngroup}, nullptr, kTop, self);
    AddMenuItem(menu, "Vidadi:Group", IDS_MENU_GROUP, {.execute = &RunGroup, .enable = &MayGroup},
                nullptr, kTop, self);
    AddMenuSeparator(menu, kTop);
  }

  if (reply) {
    AddMenuItem(menu, "Vidadi:ReplyToOrig", IDS_MENU_REPLY_TO_ORIG,
                {.execute = &RunReplyToRoot, .enable = &MayReply}, nullptr, kTop, self);
    AddMenuItem(menu, "Vidadi:Reply", IDS_MENU_REPLY_TO_REPLY,
                {.execute = &RunReply, .enable = &MayReply}, nullptr, kTop, self);
  } else {
    AddMenuItem(menu, "Vidadi:Reply", IDS_MENU_REPLY, {.execute = &RunReply, .enable = &MayReply},
                nullptr, kTop, self);
  }
  AddMenuSeparator(menu, kTop);
  if (reply) {
    AddMenuItem(menu, "Vidadi:Delete", IDS_MENU_DELETE_REPLY,
                {.execute = &RunDelete, .enable = &CanDelete}, nullptr, kTop, self);
    AddMenuItem(menu, "Vidadi:Delete", IDS_MENU_DELETE_ORIG,
                {.execute = &RunDeleteRoot, .enable = &CanDeleteRoot}, nullptr, kTop, self);
  } else {
    AddMenuItem(menu, "Vidadi:Delete", IDS_MENU_DELETE,
                {.execute = &RunDelete, .enable = &CanDelete}, nullptr, kTop, self);
  }
  AddMenuSeparator(menu, kTop);
  AddMenuItem(menu, "Vidadi:Reset Note Window Location", IDS_MENU_RESET_LOCATION,
              {.execute = &RunResetNote, .enable = &CanResetNote}, nullptr, kTop, self);
  SetOpenNoteRequest(!NoteShown(annot));
  if (openNoteRequest())
    AddMenuItem(menu, "Vidadi:Open Note", IDS_MENU_OPEN_NOTE,
                {.execute = &RunNote, .enable = &CanNote}, nullptr, kTop, self);
  else
    AddMenuItem(menu, "Vidadi:Close Note", IDS_MENU_CLOSE_NOTE,
                {.execute = &RunNote, .enable = &CanNote}, nullptr, kTop, self);
  AddMenuSeparator(menu, kTop);
  if (IsMarkedByCurrentUser(annot))
    AddMenuItem(menu, "Vidadi:Remove Checkmark", IDS_MENU_REMOVE_CHECKMARK,
                {.execute = &RunUnmark, .enable = &CanEdit}, nullptr, kTop, self);
  else
    AddMenuItem(menu, "Vidadi:Mark with Checkmark", IDS_MENU_MARK_WITH_CHECKMARK,
                {.execute = &RunMark, .enable = &CanEdit}, nullptr, kTop, self);
  if (CanEditOnView(*this, pageView)) AddStatusMenu(*this, pageView, menu);
}

}  // namespace vidadi
