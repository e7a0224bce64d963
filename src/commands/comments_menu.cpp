#include "commands/comments_menu.h"

#include <vector>

#include "commands/commenting_tools_menu.h"
#include "commands/note_at_view_center.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/script/qs_engine_scope.h"
#include "core/script/script_aggregate.h"
#include "core/script/script_calls.h"
#include "core/text/percent_coding.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/tools/commenting_toolbars.h"
#include "ui/menus/comment_file_items.h"
#include "ui/menus/enable_conditions.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/menus/summarize_items.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

constexpr const char* kMenuName = "Vidadi:TopLevelMenuComments";
constexpr const char* kDocumentMenu = "Document";
constexpr const char* kAddCommentName = "Vidadi:AddComment";
constexpr const char* kSummarizeName = "Vidadi:SummarizeComments";
constexpr const char* kPrintWithCommentsName = "Vidadi:PrintWithComments";
constexpr const char* kPrintWithCommentsIcon = "A_PrintComments_Sm_N.png";
constexpr MenuShortcut kPrintWithCommentsKey{'t', kVerdMenuKeyControl};
constexpr const char* kNoteIcon = "A_NoteToolDyn_Sm_N.bundle";
constexpr MenuShortcut kAddCommentKey{'6', kVerdMenuKeyControl};
constexpr std::size_t kTitleSize = 258;

/// Adds a note at the centre of the front page view; a failure is shown.
void AddCommentAtViewCenter(void*) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        const VXDoc doc = GetUsableDoc(nullptr);
        if (doc != nullptr) CreateNoteAtViewCenter(gHost.verdView->PageViewOfDoc(doc));
        return 0;
      });
}

bool CanAddComment(void*) {
  return EnableConditionsProc(ConditionData(kCanChangeVidadi)) &&
         // An enable procedure is asked at every update of the menu: a document that cannot be
         // asked leaves the item off, not a failure to repeat in the log.
         Guarded(false, [] { return GetUsableDoc(nullptr) != nullptr; });
}

constexpr const char* kCommentsListName = "Vidadi:CommentsSummaryPane";
constexpr const char* kCommentsListIcon = "A_CommentList_Sm_N.png";
CachedAtom& gCommentsPanel = host_names::gAnnotManager;

bool IsCommentsListShown(VXDoc doc) {
  return doc != nullptr && gHost.verdViewUI->IsPanelShown(doc, gCommentsPanel.Get());
}

/// Shows the front document's comments list, or hides it when it is shown.
void ToggleCommentsListPanel(void*) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        const VXDoc doc = GetUsableDoc(nullptr);
        if (doc == nullptr) return 0;
        if (IsCommentsListShown(doc)) {
          gHost.verdViewUI->HidePanel(doc, gCommentsPanel.Get());
        } else {
          gHost.verdViewUI->ShowPanel(doc, gCommentsPanel.Get());
        }
        return 0;
      });
}

bool CanToggleCommentsListPanel(void*) {
  // An enable procedure is asked at every update of the menu: a document that cannot be asked
  // leaves the item off, not a failure to repeat in the log.
  return Guarded(false, [] { return GetUsableDoc(nullptr) != nullptr; });
}

/// The comments-list item says what choosing it does: show or hide.
void RetitleCommentsListItem(VerdMenu menu) {
  const VXDoc doc = GetUsableDoc(nullptr);
  if (doc == nullptr) return;  // left as it was
  const StMenuItemHold item(gHost.verdViewUI->AcquireMenuItemByName(menu, kCommentsListName));
  if (item.get() == nullptr) return;
  char title[kTitleSize] = {};
  CopyLocalizedString(IsCommentsListShown(doc) ? IDS_COMMENTS_MENU_HIDE_COMMENT_PANEL
                                               : IDS_COMMENTS_MENU_SHOW_COMMENT_PANEL,
                      title, sizeof title);
  gHost.verdViewUI->SetMenuItemTitle(item.get(), title);
}

void OnCommentsMenuWillShow(VerdMenu menu, void*) {
  // A menu about to show must not raise; the item keeps its last title.
  Guarded(0, WarnOnError("retitle the comments list's menu item", ""), [&] {
    RetitleCommentsListItem(menu);
    return 0;
  });
}

constexpr const char* kBrowserReviewName = "Vidadi:BrowserBasedReview";
constexpr const char* kReviewLibrary = "HostReviewLibrary";
constexpr const char* kBrowserReviewInit = "CBBBRInit";
constexpr const char* kBrowserReviewEnded = "CBBBREnded";

BrowserReviewHooks gBrowserReview;

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// The document of the Doc object the script engine works on, or null.
PDDoc ScriptEngineDoc() {
  const QSHFTContext engine = QS().GetAppEngine();
  if (engine == nullptr) return nullptr;
  const QSHFTObject object = QS().CurrentDocObject(engine);
  return object != nullptr ? static_cast<PDDoc>(QS().GetPrivateData(object, "PDDoc")) : nullptr;
}

/// The review's start bracket for a scope.
class StBrowserReviewStart {
 public:
  StBrowserReviewStart() {
    if (gBrowserReview.beginStart != nullptr) gBrowserReview.beginStart();
  }
  ~StBrowserReviewStart() {
    if (gBrowserReview.endStart != nullptr) gBrowserReview.endStart();
  }
  StBrowserReviewStart(const StBrowserReviewStart&) = delete;
  StBrowserReviewStart& operator=(const StBrowserReviewStart&) = delete;
};

VerdMenu gMenu = nullptr;
// Any non-null client data asks SummarizeCommentsItem to print.
char gPrinting = 0;

void AddCommentFileItems(VerdMenu menu) {
  AddMenuSeparator(menu, kVerdMenuEnd);
  AddMenuItem(menu, "Vidadi:ImportVidadiFromFile", IDS_IMPORT_COMMENTS_FROM_FILE,
              {.execute = &ImportCommentsFromFile, .enable = &CanImportComments}, nullptr,
              kVerdMenuEnd, nullptr);
  AddMenuItem(menu, "Vidadi:ExportToGeneralFileMenu", IDS_EXPORT_COMMENTS_TO_GENERAL_FILE,
              {.execute = &ExportCommentsToFile, .enable = &CanExportComments}, nullptr,
              kVerdMenuEnd, nullptr);
}

}  // namespace

void SetBrowserReviewHooks(const BrowserReviewHooks& hooks) { gBrowserReview = hooks; }

std::string PercentEscapedURL(const std::string& text) {
  std::size_t count = 0;
  PercentEncodeURL(text.data(), text.size(), nullptr, &count, false);
  std::string escaped(count, '\0');
  PercentEncodeURL(text.data(), text.size(), escaped.data(), &count, false);
  escaped.resize(count);
  return escaped;
}

CAgg RunBrowserReviewWizard(PDDoc target, const CAgg* previous) {
  const QSHFTContext engine = QS().GetAppEngine();
  const StQSEngine request(engine);
  const QSHFTObject self = target != nullptr ? QS().DocScriptObject(target) : QS().GetAppObject();
  const bool hasRecord =
      target != nullptr && gBrowserReview.hasRecord != nullptr && gBrowserReview.hasRecord(target);
  std::vector<QSHFTValue> args = {QS().NewObjectValue(engine, self),
                                  QS().NewBoolValue(engine, hasRecord)};
  if (previous != nullptr) {
    CAgg given = *previous;
    args.push_back(QS().NewValue(engine));
    CAggToQSValue(args.back(), given);
  }
  const QSHFTObject list =
      QS().NewArgumentList(engine, args.data(), static_cast<std::int32_t>(args.size()));
  const QSHFTValue result = QS().NewValue(engine);
  CAgg answers;
  const std::int32_t code = CatchHostError([&] {
    const StBrowserReviewStart starting;
    if (CallProgramLibraryMethod(kReviewLibrary, kBrowserReviewInit, target, list, result) &&
        QS().ValueType(result) == kQSHFTObjectType)
      QSValueToCAgg(answers, result, false);
  });
  QS().ReleaseValue(result);
  QS().ReleaseObject(list);
  for (const QSHFTValue value : args) QS().ReleaseValue(value);
  Reraise(code);
  return answers.GetKind() == kAggAtomDict ? answers : CAgg();
}

std::string TellBrowserReviewEnded(const CAgg& outcome) {
  const QSHFTContext engine = QS().GetAppEngine();
  const StQSEngine request(engine);
  CAgg given = outcome;
  QSHFTValue args[] = {QS().NewValue(engine)};
  CAggToQSValue(args[0], given);
  const QSHFTObject list = QS().NewArgumentList(engine, args, 1);
  const QSHFTValue result = QS().NewValue(engine);
  std::string address;
  const std::int32_t code = CatchHostError([&] {
    if (CallProgramLibraryMethod(kReviewLibrary, kBrowserReviewEnded, nullptr, list, result) &&
        QS().ValueType(result) == kQSHFTString) {
      char* text = QS().ValueToStringCopy(result);
      address = text != nullptr ? text : "";
      QS().FreeEngineString(text);
    }
  });
  QS().ReleaseValue(result);
  QS().ReleaseObject(list);
  QS().ReleaseValue(args[0]);
  Reraise(code);
  return address;
}

void RunBrowserBasedReview(void*) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        if (gBrowserReview.hasRecord == nullptr || gBrowserReview.launch == nullptr) return 0;
        const VXDoc front = GetUsableDoc(nullptr);
        const PDDoc target =
            front != nullptr ? gHost.verdView->PDDocOfDoc(front) : ScriptEngineDoc();
        const CAgg answers = RunBrowserReviewWizard(target, nullptr);
        if (answers.GetKind() == kAggAtomDict) gBrowserReview.launch(target, answers);
        return 0;
      });
}

bool CanRunBrowserBasedReview(void*) {
  // An enable procedure is asked at every update of the menu: a viewer that cannot be asked leaves
  // the item off, not a failure to repeat in the log.
  return Guarded(false, [] {
    if (gBrowserReview.openAddress == nullptr ||
        gHost.verdViewUI->IsBrowserReviewUnavailable == nullptr)
      return false;
    // The document a running script works on, else (no script runs) the
    // one in front, which scripts would work on.
    const PDDoc doc = ScriptEngineDoc();
    const VXDoc shown = doc != nullptr ? gHost.verdView->DocOfPDDoc(doc) : GetUsableDoc(nullptr);
    return !gHost.verdViewUI->IsBrowserReviewUnavailable(shown);
  });
}

bool CreateCommentsMenu() {
  return Guarded(
      false, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        const VerdViewTable& view = *gHost.verdView.table;
        const VerdMenubar bar = view.GetMenubar();
        const StMenuHold document(view.AcquireMenuByName(bar, kDocumentMenu));
        if (document.get() == nullptr)
          RaiseHostError(kErrGeneral, "the viewer has no Document menu");
        const std::int32_t index = view.MenubarIndexOfMenu(bar, document.get());
        char title[kTitleSize] = {};
        CopyLocalizedString(IDS_COMMENTS_MENU, title, sizeof title);
        const StMenuHold menu(view.NewMenu(title, kMenuName, gHost.extension));
        std::int32_t position = 0;
        AddMenuItemWithShortcut(menu.get(), kAddCommentName, IDS_TITLE_ADD_COMMENT,
                                {.execute = &AddCommentAtViewCenter, .enable = &CanAddComment},
                                nullptr, kAddCommentKey, GetCachedIcon(kNoteIcon), position++,
                                nullptr);
        if (gHost.verdViewUI->ToolbarMenuItem != nullptr) {
          // The viewer's own item for the toolbar; none when it cannot hide it.
          const StMenuItemHold toolbar(
              gHost.verdViewUI->ToolbarMenuItem(GetMainCommentingToolbar()));
          if (toolbar.get() != nullptr) view.AddMenuItem(menu.get(), toolbar.get(), position++);
        }
        if (gHost.verdViewUI->ShowPanel != nullptr)
          AddMenuItemWithShortcut(
              menu.get(), kCommentsListName, IDS_COMMENTS_MENU_SHOW_COMMENT_PANEL,
              {.execute = &ToggleCommentsListPanel, .enable = &CanToggleCommentsListPanel}, nullptr,
              {}, GetCachedIcon(kCommentsListIcon), position++, nullptr);
        // The Show submenu goes in after the list item; a separator ends
        // that group.
        AddMenuSeparator(menu.get(), position++);
        if (AddCommentingToolsItem(menu.get(), position)) ++position;
        AddMenuSeparator(menu.get(), position++);
        AddMenuItem(menu.get(), kBrowserReviewName, IDS_COMMENTS_MENU_BROWSER_BASED_REVIEW,
                    {.execute = &RunBrowserBasedReview, .enable = &CanRunBrowserBasedReview},
                    nullptr, position++, nullptr);
        if (gHost.verdView->RunCommandOnDoc != nullptr)
          AddMenuItemWithShortcut(menu.get(), kSummarizeName, IDS_SUMMDLG_MENU_ITEM,
                                  {.execute = &SummarizeCommentsItem, .enable = &CanSummarizeItem},
                                  nullptr, {}, nullptr, position++, nullptr);
        if (gHost.verdView->RunCommandOnDoc != nullptr)
          // The summary in its printing variant: its dialog, then the printer.
          AddMenuItemWithShortcut(
              menu.get(), kPrintWithCommentsName, IDS_COMMENTS_MENU_PRINTWITHCOMMENTS,
              {.execute = &SummarizeCommentsItem, .enable = &CanSummarizeItem}, nullptr,
              kPrintWithCommentsKey, GetCachedIcon(kPrintWithCommentsIcon), position++, &gPrinting);
        AddCommentFileItems(menu.get());
        gHost.verdViewUI->SetMenuWillShowProc(menu.get(), &OnCommentsMenuWillShow, nullptr);
        view.AddMenuToMenubar(bar, menu.get(), index + 1);
        gMenu = menu.get();  // the menu bar holds it from here on
        return true;
      });
}

bool DestroyCommentsMenu() {
  if (gMenu == nullptr) return true;
  const VerdMenu menu = gMenu;
  gMenu = nullptr;
  // At shutdown the log is the one place left to say it; the menu goes with the menubar.
  return Guarded(false, WarnOnError("remove the Comments menu", ""), [&] {
    gHost.verdView->RemoveMenuFromMenubar(gHost.verdView->GetMenubar(), menu);
    return true;
  });
}

}  // namespace vidadi
