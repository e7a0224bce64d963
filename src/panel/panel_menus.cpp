// The comments panel's menus: the list's context menu, and the Sort by
// and Status menus that drop down from its toolbar. Each is filled
// anew as it opens; the records its items carry live until the next filling.
#include <deque>
#include <map>
#include <set>
#include <string>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"
#include "panel/annot_panel.h"
#include "panel/comments_panel.h"
#include "panel/panel_items.h"
#include "panel/panel_text.h"
#include "review/collab/collab_mgr.h"
#include "ui/alerts/rich_alert.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/menus/state_model_items.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

const VerdViewTable& View() { return *gHost.verdView.table; }

void Report(std::int32_t code) { ReportErrorCode(nullptr, code); }

template <typename Result, typename Body>
Result WithFront(Result fail, Body&& body) {
  // The front panel is looked up when the item is run or queried, not when the menu was filled, so
  // a command reaches whichever panel is in front by then. Without a panel the body is skipped and
  // `fail` is the answer; an error goes to Report.
  return Guarded(fail, &Report, [&]() -> Result {
    CVXAnnotPanelHandler* panel = GetFrontCommentsPanel();
    return panel != nullptr ? body(*panel) : fail;
  });
}

VerdCallback Wrapped(VerdMenuItemExecuteProc proc) {
  return gHost.core->WrapCallback(gHost.extension, ToVerdProc(proc));
}

VerdCallback Wrapped(VerdMenuItemComputeProc proc) {
  return gHost.core->WrapCallback(gHost.extension, ToVerdProc(proc));
}

/// An item titled with a text of its own (a reviewer's name).
void AddTextItem(VerdMenu menu, const std::string& title, const MenuItemProcs& procs, void* data) {
  const StMenuItemHold item(View().NewMenuItem(title.c_str(), title.c_str(), nullptr, false, 0, 0,
                                               nullptr, gHost.extension));
  // The menus are filled again at each opening, so without this map every filling would wrap the
  // same procedures anew. The procedure's address is the key, which lets execute and compute
  // procedures share one map.
  static std::map<void*, VerdCallback> wrapped;  // one wrapper per procedure
  const auto wrap = [](auto proc) {
    auto*& wrapper = wrapped[reinterpret_cast<void*>(proc)];
    if (wrapper == nullptr) wrapper = Wrapped(proc);
    return wrapper;
  };
  if (procs.execute != nullptr)
    View().SetMenuItemExecuteProc(item.get(), wrap(procs.execute), data);
  if (procs.enable != nullptr) View().SetMenuItemEnableProc(item.get(), wrap(procs.enable), data);
  if (procs.marked != nullptr) View().SetMenuItemMarkedProc(item.get(), wrap(procs.marked), data);
  View().AddMenuItem(menu, item.get(), kVerdMenuEnd);
}

VerdMenu NewSubmenu(const char* title, const char* name) {
  return View().NewMenu(title, name, gHost.extension);
}

// ---- sort by ----

struct SortChoice {
  SortMode mode;
  const char* name;
  StringId title;
};

// The order here is the order in the menu. Each item carries the address of its entry as data, so
// the table must have static lifetime. Sorting by state is not listed because it also needs a
// reviewer and gets a submenu of its own.
constexpr SortChoice kSortChoices[] = {
    {SortMode::kType, "Vidadi:Sort by type", IDS_PANEL_SORT_TYPE},
    {SortMode::kPage, "Vidadi:Sort by page", IDS_PANEL_SORT_PAGE},
    {SortMode::kAuthor, "Vidadi:Sort by author", IDS_PANEL_SORT_AUTHOR},
    {SortMode::kDate, "Vidadi:Sort by date", IDS_PANEL_SORT_DATE},
    {SortMode::kColor, "Vidadi:Sort by color", IDS_PANEL_SORT_COLOR},
    {SortMode::kCheckMark, "Vidadi:Sort by marked", IDS_PANEL_SORT_MARKED},
};

/// The reviewers of the last filling of the Sort by menu.
std::deque<CHostText> gReviewers;

/// Tells once (until the user asks not to be told) how sorting shows.
void ShowSortWarning(VXDoc doc) {
  // The description below points to this entry, so it has to stay in scope until the dialog
  // returns.
  const RichAlertEntry entry{.textId = IDS_SORT_WARNING_MESSAGE};
  RichAlertDesc desc{.doc = doc,
                     .titleId = IDS_CHECKMARK_TITLE,
                     .entries = &entry,
                     .entryCount = 1,
                     .messageId = IDS_SORT_FILTER_WARNING_TIP,
                     .button1Id = kUseDefaultLabel,
                     .checkBoxLabelId = IDS_DONT_SHOW_AGAIN,
                     .dontShowAgainKey = "Vidadi:VXSortWarning"};
  // Advice only: a window that cannot show it keeps the new order.
  Guarded(0, WarnOnError("show the advice on sorting the comments list", ""),
          [&] { return RunFancyAlertDialog(desc); });
}

// `data` is an entry of kSortChoices. The mode is remembered only after the panel has taken it, so
// an order that raised an error is not kept. The advice comes last, when the list is already
// sorted, and is left out for the check-mark order.
void SortBy(void* data) {
  const auto* choice = static_cast<const SortChoice*>(data);
  WithFront(0, [&](CVXAnnotPanelHandler& panel) {
    // The check-mark order is read afresh each time: marks change often.
    const bool checkMarks = choice->mode == SortMode::kCheckMark;
    panel.SetSortMode(choice->mode, checkMarks);
    CVXAnnotPanelHandler::RememberSortMode(choice->mode);
    if (!checkMarks) ShowSortWarning(panel.GetDocument());
    return 0;
  });
}

bool IsSortedBy(void* data) {
  const auto* choice = static_cast<const SortChoice*>(data);
  return WithFront(false,
                   [&](CVXAnnotPanelHandler& panel) { return panel.sortMode() == choice->mode; });
}

// Enables the six plain sort orders, which need nothing but a panel to act on.
bool AnyPanel(void*) {
  return WithFront(false, [](CVXAnnotPanelHandler&) { return true; });
}

// `data` is an element of gReviewers. Unlike SortBy, this does not call RememberSortMode, so the
// choice of a reviewer is not stored as the remembered order.
void SortByReviewer(void* data) {
  WithFront(0, [&](CVXAnnotPanelHandler& panel) {
    panel.SortByState(*static_cast<CHostText*>(data), pdf_names::gReview.Get());
    ShowSortWarning(panel.GetDocument());
    return 0;
  });
}

bool IsSortedByReviewer(void* data) {
  return WithFront(false, [&](CVXAnnotPanelHandler& panel) {
    // All three must match: the mode alone would mark every reviewer, and the user alone would
    // also match a sort by another state model.
    return panel.sortMode() == SortMode::kState &&
           panel.sortStateModel() == pdf_names::gReview.Get() &&
           panel.sortStateUser().Compare(*static_cast<CHostText*>(data)) == 0;
  });
}

// Answers from the last filling of the menu, not from the document, so it agrees with the items
// the submenu really has.
bool HasReviewers(void*) { return !gReviewers.empty(); }

/// The authors of the document's "Review" state replies, each once.
std::vector<CHostText> Reviewers(PDDoc doc) {
  std::vector<CHostText> found;
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  StateModel* model =
      collab != nullptr ? collab->FindStateModel(pdf_names::gReview.Get()) : nullptr;
  // With no document, or with the "Review" model unknown or hidden, there is nobody to sort by;
  // the result is empty and the submenu's item is disabled.
  if (doc == nullptr || model == nullptr || model->hidden()) return found;
  std::vector<CPDAnnot*> annots;
  AnnotFactory()->ListVidadi(doc, annots, 0, false, kFilterEverything);
  std::set<std::string> seen;
  for (CPDAnnot* annot : annots) {
    // Ordinary comments are passed over before any property is read; of the state replies, those
    // of other models are dropped next, so someone who only set a check mark is not a reviewer.
    if (!IsStateReply(*annot)) continue;
    CHostText stateModel;
    annot->GetTextProperty(property_names::gStateModel.Get(), stateModel);
    if (stateModel.ToAtom() != pdf_names::gReview.Get()) continue;
    CHostText author;
    annot->GetTextProperty(property_names::gAuthor.Get(), author);
    // insert() reports whether the name is new, so authors Ann, Bo, Ann give Ann, Bo in the order
    // first met. Names are compared as exact UTF-8 text: "Ann" and "ann" are two reviewers.
    if (seen.insert(Utf8Of(author)).second) found.push_back(author);
  }
  return found;
}

// ---- the front document ----

PDDoc FrontDocument() {
  const VXDoc doc = GetUsableDoc(nullptr);
  return doc != nullptr ? gHost.verdView->PDDocOfDoc(doc) : nullptr;
}

// ---- status and the context menu ----

StateItemBlocks gStatusRecords;
// Kept apart from gStatusRecords so that filling one menu leaves alone the records that the other
// menu's items point to.
StateItemBlocks gContextRecords;

// `data` is a record in one of the two blocks above. The state goes to the comments selected at
// the moment of the click.
void SetStatus(void* data) {
  const auto& record = *static_cast<StateItemRecord*>(data);
  WithFront(0, [&](CVXAnnotPanelHandler& panel) {
    panel.SetStateOnSelection(record.model, record.state);
    return 0;
  });
}

bool CanSetStatus(void*) {
  return WithFront(false,
                   [](CVXAnnotPanelHandler& panel) { return panel.CanChangeSelectedComments(); });
}

bool HasStatus(void* data) {
  const auto& record = *static_cast<StateItemRecord*>(data);
  return WithFront(false, [&](CVXAnnotPanelHandler& panel) {
    return panel.SelectionHasState(record.model, record.state);
  });
}

// Shared by the toolbar's Status menu and the Set Status submenu of the context menus, so both
// enable, mark and run their items alike.
constexpr MenuItemProcs kStatusProcs{
    .execute = &SetStatus, .enable = &CanSetStatus, .marked = &HasStatus};

// Null when there is no collaboration manager. The document asked about is the front one, not one
// passed in by the menu being filled.
PrivacyEditProc PrivacyTest() {
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  return collab != nullptr ? collab->GetPrivacyEditProc(FrontDocument()) : nullptr;
}

// No document means no. Without a collaboration manager nothing restricts changes, so the answer
// is yes; otherwise the manager is asked about modifying in general, with no particular comment
// named.
bool ChangesAllowed(PDDoc doc) {
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  return doc != nullptr && (collab == nullptr || collab->CanPerformOperationOnAnnot(
                                                     doc, AnnotOperation::kModify, nullptr));
}

/// Reply, Set Status and (for one comment) the check mark, on what the
/// panel has selected; then a separator and Delete titled `deleteTitle`.
void AddCommentCommands(VerdMenu menu, const std::vector<CPDAnnot*>& chosen, StringId deleteTitle) {
  // `chosen` only decides whether the check mark is offered and how it is titled. The commands
  // themselves look up the front panel and act on its selection, so a caller must pass the
  // comments that are selected there.
  AddMenuItem(
      menu, "Vidadi:Reply", IDS_PANEL_REPLY,
      {.execute =
           [](void*) {
             WithFront(0, [](auto& p) {
               p.ReplyToSelection();
               return 0;
             });
           },
       .enable =
           [](void*) { return WithFront(false, [](auto& p) { return p.CanReplyToSelection(); }); }},
      nullptr, kVerdMenuEnd, nullptr);
  {
    // The submenu is filled before it is attached, and its hold has to last until AddMenuItem has
    // been given the menu.
    char title[258] = {};
    CopyLocalizedString(IDS_MENU_SET_STATUS, title, sizeof title);
    const StMenuHold status(NewSubmenu(title, "Vidadi:Set Status"));
    BuildStateModelItems(status.get(), gContextRecords, kStatusProcs, nullptr, 0, PrivacyTest());
    AddMenuItem(menu, "Vidadi:Set Status", IDS_MENU_SET_STATUS, {}, status.get(), kVerdMenuEnd,
                nullptr);
  }
  // The title states what the click will do, and one title cannot speak for several comments with
  // different marks.
  if (chosen.size() == 1) {
    StateModel* model = CVXCollabMgr::Get() != nullptr
                            ? CVXCollabMgr::Get()->FindStateModel(pdf_names::gMarked.Get())
                            : nullptr;
    // Only the current user's own mark counts. Without the "Marked" model the comment reads as
    // unmarked and the item offers to mark it.
    const bool marked =
        model != nullptr && AnnotHasStateByCurrentUser(*model, chosen.front()->GetAnnotHandle(),
                                                       pdf_names::gMarked.Get());
    AddMenuItem(menu, marked ? "Vidadi:UnmarkCheckmark" : "Vidadi:MarkWithCheckmark",
                marked ? IDS_MENU_REMOVE_CHECKMARK : IDS_MENU_MARK_WITH_CHECKMARK,
                {.execute =
                     [](void*) {
                       WithFront(0, [](auto& p) {
                         p.ToggleCheckMarksOfSelection();
                         return 0;
                       });
                     },
                 .enable =
                     [](void*) {
                       return WithFront(false,
                                        [](auto& p) { return p.CanChangeSelectedComments(); });
                     }},
                nullptr, kVerdMenuEnd, nullptr);
  }
  AddMenuSeparator(menu, kVerdMenuEnd);
  AddMenuItem(
      menu, "Vidadi:Delete", deleteTitle,
      {.execute =
           [](void*) {
             WithFront(0, [](auto& p) {
               p.DeleteSelection();
               return 0;
             });
           },
       .enable =
           [](void*) { return WithFront(false, [](auto& p) { return p.CanDeleteSelection(); }); }},
      nullptr, kVerdMenuEnd, nullptr);
}

}  // namespace

void FillSortMenu(VerdMenu menu, void*) {
  // The old items go first because they point into gReviewers, which is cleared further down.
  RemoveAllMenuItems(menu);
  for (const SortChoice& choice : kSortChoices)
    AddMenuItem(menu, choice.name, choice.title,
                {.execute = &SortBy, .enable = &AnyPanel, .marked = &IsSortedBy}, nullptr,
                kVerdMenuEnd, const_cast<SortChoice*>(&choice));
  // The new items carry addresses of elements of this deque, so it must not change between here
  // and the next filling, which removes those items before clearing it.
  gReviewers.clear();
  CVXAnnotPanelHandler* panel = GetFrontCommentsPanel();
  for (CHostText& reviewer : Reviewers(panel != nullptr ? panel->document() : nullptr))
    gReviewers.push_back(std::move(reviewer));
  // The submenu is added even when it is empty; HasReviewers then keeps its item disabled.
  const StMenuHold reviewers(NewSubmenu("SortByStateMenu", "Vidadi:SortByStateMenu"));
  for (CHostText& reviewer : gReviewers)
    AddTextItem(reviewers.get(), Utf8Of(reviewer),
                {.execute = &SortByReviewer, .marked = &IsSortedByReviewer}, &reviewer);
  AddMenuItem(menu, "Vidadi:Sort by state", IDS_PANEL_SORT_STATE, {.enable = &HasReviewers},
              reviewers.get(), kVerdMenuEnd, nullptr);
}

void FillStatusMenu(VerdMenu menu, void*) {
  // The old items are removed before gStatusRecords is handed over for refilling, since their data
  // points into it.
  RemoveAllMenuItems(menu);
  BuildStateModelItems(menu, gStatusRecords, kStatusProcs, nullptr, 0, PrivacyTest());
}

VerdMenu BuildContextMenu(CVXAnnotPanelHandler& panel) {
  const std::vector<CPDAnnot*> chosen =
      panel.CollectPanelSelection(GroupHeaders::kExpand, GroupMembers::kLeaveOut);
  // With no comment chosen there is nothing for the commands below to act on, so the panel's
  // general menu is built in its place.
  if (chosen.empty()) return BuildPullRightMenu(panel);
  const VerdMenu menu =
      View().NewMenu("VidadiPanelContextMenu", "Vidadi:VidadiPanelContextMenu", gHost.extension);
  if (menu == nullptr) return nullptr;
  // Menu procedures are plain function pointers, so these lambdas can capture nothing, not even
  // `panel`; they find it again through WithFront.
  const auto expandSelected = [](void*) {
    WithFront(0, [](CVXAnnotPanelHandler& p) {
      p.ExpandSelected(true);
      return 0;
    });
  };
  const auto collapseSelected = [](void*) {
    WithFront(0, [](CVXAnnotPanelHandler& p) {
      p.ExpandSelected(false);
      return 0;
    });
  };
  const auto single = [](void*) {
    return WithFront(false, [](CVXAnnotPanelHandler& p) { return p.HasSingleSelection(); });
  };
  // Collapse is offered only when exactly one comment is chosen and its row is expanded. In all
  // other cases, such as three comments chosen or a comment without a row, the item is Expand,
  // which `single` enables only for a single selection.
  CVXPanelAnnotItem* one = chosen.size() == 1 ? panel.ItemOf(*chosen.front()) : nullptr;
  if (one != nullptr && one->IsExpanded()) {
    AddMenuItem(menu, "Vidadi:Collapse", IDS_PANEL_COLLAPSE,
                {.execute = collapseSelected, .enable = single}, nullptr, kVerdMenuEnd, nullptr);
  } else {
    AddMenuItem(menu, "Vidadi:Expand", IDS_PANEL_EXPAND,
                {.execute = expandSelected, .enable = single}, nullptr, kVerdMenuEnd, nullptr);
  }
  // Both separators belong to the block: without permission to change comments, Properties follows
  // directly after Expand or Collapse.
  if (ChangesAllowed(panel.document())) {
    AddMenuSeparator(menu, kVerdMenuEnd);
    AddCommentCommands(menu, chosen, IDS_PANEL_DELETE);
    AddMenuSeparator(menu, kVerdMenuEnd);
  }
  // Properties is there even where comments cannot change: the dialog shows them.
  AddMenuItem(menu, "Vidadi:Properties", IDS_PANEL_PROPERTIES,
              {.execute =
                   [](void*) {
                     WithFront(0, [](CVXAnnotPanelHandler& p) {
                       p.ShowSelectionProperties();
                       return 0;
                     });
                   },
               .enable =
                   [](void*) {
                     return WithFront(
                         false, [](CVXAnnotPanelHandler& p) { return p.HasSelectedVidadi(); });
                   }},
              nullptr, kVerdMenuEnd, nullptr);
  return menu;
}

namespace {

/// An edit command of the panel's open row editor, as an item's data.
struct EditCommand {
  // Names the panel whose editor the menu was made for, so an edit command does not depend on
  // which panel is in front.
  VerdPanel panel;
  std::int32_t code;
};
// Has to be a deque: each item is given the address of the newest element while more are still
// being added, and a vector could move the earlier ones as it grows.
std::deque<EditCommand> gEditCommands;  // of the last menu made

// A failed command is reported to the user, while the enable test below fails silently, as it runs
// without the user having asked for anything.
void RunEditCommand(void* data) {
  const auto& command = *static_cast<EditCommand*>(data);
  Guarded(0, &Report, [&] {
    gHost.verdViewUI->PerformListEditCommand(command.panel, command.code);
    return 0;
  });
}

bool CanRunEditCommand(void* data) {
  const auto& command = *static_cast<EditCommand*>(data);
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [&] {
    return gHost.verdViewUI->CanPerformListEditCommand(command.panel, command.code);
  });
}

}  // namespace

VerdMenu BuildTextEditMenu(CVXAnnotPanelHandler& panel, CVXPanelAnnotItem& item) {
  // A host that cannot perform list edit commands gets no menu at all, so callers must expect
  // null.
  if (gHost.verdViewUI->PerformListEditCommand == nullptr) return nullptr;
  const VerdMenu menu = View().NewMenu("VidadiPanelTextEditContextMenu",
                                       "Vidadi:VidadiPanelTextEditContextMenu", gHost.extension);
  if (menu == nullptr) return nullptr;
  // From here on the items of an earlier text edit menu have dangling data, so that menu must no
  // longer be in use.
  gEditCommands.clear();
  struct EditItem {
    const char* name;
    StringId title;
    std::int32_t code;
  };
  // Marks a separator in the table below, so it must differ from every edit code used there. The
  // title in such an entry is not read.
  constexpr std::int32_t kSeparator = -1;
  const EditItem items[] = {
      {"Vidadi:Undo", IDS_UNDO_MENU_ITEM, kVerdEditUndo},
      {"Vidadi:Redo", IDS_REDO_MENU_ITEM, kVerdEditRedo},
      {nullptr, IDS_GENERIC_STRING, kSeparator},
      {"Vidadi:Cut", IDS_MENU_EDIT_CUT, kVerdEditCut},
      {"Vidadi:Copy", IDS_MENU_EDIT_COPY, kVerdEditCopy},
      {"Vidadi:Paste", IDS_MENU_EDIT_PASTE, kVerdEditPaste},
      {"Vidadi:Delete", IDS_MENU_EDIT_DELETE, kVerdEditDelete},
      {nullptr, IDS_GENERIC_STRING, kSeparator},
      {"Vidadi:SelectAll", IDS_MENU_EDIT_SELECTALL, kVerdEditSelectAll},
      {nullptr, IDS_GENERIC_STRING, kSeparator},
  };
  for (const EditItem& one : items) {
    if (one.code == kSeparator) {
      AddMenuSeparator(menu, kVerdMenuEnd);
      continue;
    }
    // The element is added first because the item takes the address of back(). Of the ten table
    // entries the three separators are skipped, which leaves seven commands in the deque.
    gEditCommands.push_back({panel.panel(), one.code});
    AddMenuItem(menu, one.name, one.title,
                {.execute = &RunEditCommand, .enable = &CanRunEditCommand}, nullptr, kVerdMenuEnd,
                &gEditCommands.back());
  }
  // The comment commands act on the panel's selection, which the edited
  // row is (editing selects it); the check mark is named by its state.
  std::vector<CPDAnnot*> chosen{&item.annot()};
  // Without permission the menu keeps just the edit commands, each still subject to its own enable
  // test. Otherwise exactly one comment is passed on, so the check mark item is always among those
  // added.
  if (!ChangesAllowed(panel.document())) return menu;
  AddCommentCommands(menu, chosen, IDS_PANEL_DELETE_NOTE);
  return menu;
}

}  // namespace vidadi
