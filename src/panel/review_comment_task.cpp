// The Comment task of the window's task bar ("CommentTask"): a button whose
// menu adds a note, shows or hides the comments list, chooses which
// comments are shown, and holds the review commands.
#include "panel/review_comment_task.h"

#include <memory>

#include "commands/commenting_tools_menu.h"
#include "commands/note_at_view_center.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/comment_permission.h"
#include "handlers/tools/commenting_toolbars.h"
#include "panel/qi_task.h"
#include "panel/show_menu.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

// Used twice: as the command name given to the base class and as the button's name.
CachedAtom& gTaskName = host_names::gCommentTask;
CachedAtom& gCommentsPanel = host_names::gAnnotManager;

constexpr const char* kMenuName = "Vidadi:CollabTaskMenu";
constexpr std::int32_t kLabelPriority = 700;
constexpr std::int32_t kButtonOrder = 900;
constexpr MenuShortcut kAddCommentKey{'6', kVerdMenuKeyControl};
constexpr std::size_t kTitleSize = 258;

// Fits ReportErrorCode to the one-argument handler that Guarded is given here.
void Report(std::int32_t code) { ReportErrorCode(nullptr, code); }

// One state at file scope, passed again at each rebuild, so it outlasts the filter submenu made
// for a single opening.
ShowMenuState gTaskShowMenu;

// The menu item carries no document, so the usable one is looked up at the click; with none,
// nothing happens.
void AddNote(void*) {
  Guarded(0, &Report, [] {
    if (const VXDoc doc = GetUsableDoc(nullptr))
      CreateNoteAtViewCenter(gHost.verdView->PageViewOfDoc(doc));
    return 0;
  });
}

bool CanAddNote(void*) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [] {
    const VXDoc doc = GetUsableDoc(nullptr);
    // The null test comes first, so MayCreateComments is asked only about a real document.
    return doc != nullptr && MayCreateComments(doc);
  });
}

// No document counts as not shown, so the menu then reads "show", and HasDocument answers false
// for the item.
bool IsListShown(VXDoc doc) {
  return doc != nullptr && gHost.verdViewUI->IsPanelShown(doc, gCommentsPanel.Get());
}

void ToggleList(void*) {
  Guarded(0, &Report, [] {
    const VXDoc doc = GetUsableDoc(nullptr);
    if (doc == nullptr) return 0;
    // Asks for the panel's state at the click instead of trusting the label, which was chosen when
    // the menu opened.
    if (IsListShown(doc)) {
      gHost.verdViewUI->HidePanel(doc, gCommentsPanel.Get());
    } else {
      gHost.verdViewUI->ShowPanel(doc, gCommentsPanel.Get());
    }
    return 0;
  });
}

bool HasDocument(void*) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [] { return GetUsableDoc(nullptr) != nullptr; });
}

// Null until SetReviewItemsBuilder is called; the menu then has no review items.
ReviewItemsBuilder gReviewItems = nullptr;

/// Made anew each time the menu opens, so the list item reads right.
void BuildReviewAndCommentMenu(VerdMenu menu, void*) {
  Guarded(0, &Report, [&] {
    // The same menu object is filled at each opening, so without this the items would pile up,
    // doubled by the second time.
    RemoveAllMenuItems(menu);
    AddMenuItemWithShortcut(menu, "Vidadi:AddComment", IDS_TITLE_ADD_COMMENT,
                            {.execute = &AddNote, .enable = &CanAddNote}, nullptr, kAddCommentKey,
                            GetCachedIcon("A_NoteToolDyn_Sm_N.bundle"), kVerdMenuEnd, nullptr);
    // This entry of the host table can be null, and the call may also return no item; in both
    // cases the menu goes without it.
    if (gHost.verdViewUI->ToolbarMenuItem != nullptr) {
      // The viewer's own item that shows or hides the Commenting toolbar.
      const StMenuItemHold toolbar(gHost.verdViewUI->ToolbarMenuItem(GetMainCommentingToolbar()));
      if (toolbar.get() != nullptr) gHost.verdView->AddMenuItem(menu, toolbar.get(), kVerdMenuEnd);
    }
    AddMenuItemWithShortcut(menu, "TaskMenuCommentsList",
                            IsListShown(GetUsableDoc(nullptr)) ? IDS_TASKMENU_HIDECOMMENTSLIST
                                                               : IDS_TASKMENU_SHOWCOMMENTSLIST,
                            {.execute = &ToggleList, .enable = &HasDocument}, nullptr, {},
                            GetCachedIcon("A_CommentList_Sm_N.png"), kVerdMenuEnd, nullptr);
    char title[kTitleSize] = {};
    CopyLocalizedString(IDS_TASKMENU_COMMENTVIEW_TEXT, title, sizeof title);
    // Made before the item below, which takes the submenu as an argument, and only then passed to
    // RegisterShowMenu.
    const StMenuHold filters(
        gHost.verdView->NewMenu(title, "Vidadi:ReviewAndComment:FilterSubmenu", gHost.extension));
    AddMenuItem(menu, "Vidadi:ReviewAndComment:FilterSubmenuItem", IDS_TASKMENU_COMMENTVIEW_TEXT,
                {}, filters.get(), kVerdMenuEnd, nullptr);
    RegisterShowMenu(gTaskShowMenu, filters.get(), {.commentsListItem = true});
    AddMenuSeparator(menu, kVerdMenuEnd);
    AddCommentingToolsItem(menu, kVerdMenuEnd);
    AddMenuSeparator(menu, kVerdMenuEnd);
    if (gReviewItems != nullptr) gReviewItems(menu);
    return 0;
  });
}

// Supplies the texts, icons and menu that FillTaskProperties asks for. Execute() is not
// overridden, so running the command does nothing and the work lies in the menu's items.
class CVXReviewAndCommentQITask : public CVXQITask {
 public:
  // The base constructor has already claimed a seat and registered the command when this body
  // starts. If making the menu throws, the base destructor frees the seat again.
  CVXReviewAndCommentQITask() : CVXQITask(gTaskName.Get()) {
    char title[kTitleSize] = {};
    CopyLocalizedString(IDS_TASK_TOOLBUTTON_LABEL, title, sizeof title);
    const StMenuHold menu(gHost.verdView->NewMenu(title, kMenuName, gHost.extension));
    // The menu is left empty here; its items are added by the procedure each time it is about to
    // show.
    gHost.verdViewUI->SetMenuWillShowProc(menu.get(), &BuildReviewAndCommentMenu, nullptr);
    // The item keeps the menu; each button asks for its own reference.
    holder_ = gHost.verdView->NewMenuItem(title, kMenuName, menu.get(), false, 0, 0, nullptr,
                                          gHost.extension);
  }
  ~CVXReviewAndCommentQITask() override { gHost.verdView->ReleaseMenuItem(holder_); }
  CVXReviewAndCommentQITask(const CVXReviewAndCommentQITask&) = delete;
  CVXReviewAndCommentQITask& operator=(const CVXReviewAndCommentQITask&) = delete;

  // IsInternal() keeps the base class's true, so the button is described as both internal and
  // external.
  bool IsExternal() const override { return true; }
  SXAtom ButtonName() const override { return gTaskName.Get(); }
  std::int32_t HelpText() const override { return IDS_TASK_TOOLBUTTON_HELPTEXT; }
  std::int32_t Label() const override { return IDS_TASK_TOOLBUTTON_LABEL; }
  std::int32_t LabelPriority() const override { return kLabelPriority; }
  std::int32_t ButtonOrder() const override { return kButtonOrder; }
  VerdIcon Icon() const override { return GetCachedIcon("A_ReviewAndComment_Lg_N.png"); }
  VerdIcon MenuIcon() const override { return GetCachedIcon("A_ReviewAndComment_Sm_N.png"); }
  // Each call takes a reference of its own, matching the ReleaseMenu that FillTaskProperties
  // passes along with the menu.
  VerdMenu Menu() override { return gHost.verdView->AcquireSubmenu(holder_); }

 private:
  VerdMenuItem holder_ = nullptr;
};

// Owns the single task. Resetting it at unregistration matters because its destructor calls the
// host, which should not wait for static destruction.
std::unique_ptr<CVXReviewAndCommentQITask> gTask;

}  // namespace

// The builder is read at each opening, so a change shows the next time the menu opens; null
// removes the review items.
void SetReviewItemsBuilder(ReviewItemsBuilder builder) { gReviewItems = builder; }

bool RegisterReviewAndCommentTask() {
  // The task's constructor calls SetMenuWillShowProc, so without it no task is made. That counts
  // as success, and false is left for a failure while making the task.
  if (!IsPresent(gHost.verdViewUI) || gHost.verdViewUI->SetMenuWillShowProc == nullptr) return true;
  return Guarded(false, &Report, [] {
    // A repeated call keeps the existing task; making a second one would raise, as the name is
    // already taken.
    if (gTask == nullptr) gTask = std::make_unique<CVXReviewAndCommentQITask>();
    return true;
  });
}

bool UnregisterReviewAndCommentTask() {
  // At shutdown the log is the one place left to say it; the task goes with the plug-in.
  return Guarded(false, WarnOnError("unregister the Review and Comment task", ""), [] {
    // Resetting an empty pointer does nothing, so this also returns true when no task was ever
    // made.
    gTask.reset();
    return true;
  });
}

}  // namespace vidadi
