/*
 * Builds a menu that filters a document's comments and opens, closes and places their pop-ups.
 * RegisterShowMenu only stores the options and hooks the first opening; that opening builds the
 * items, hooks RefreshShowMenu for the later ones and runs it once itself. Filter items carry a
 * FilterChoice and status items a StateItemRecord, and both lead back to the ShowMenuState and so
 * to the document. A chosen value is toggled in the document's filter, the filter is set back, and
 * the page is redrawn. Procedures given to the host do their work inside Guarded.
 */
#include "panel/show_menu.h"

#include <array>
#include <initializer_list>
#include <set>
#include <tuple>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/objects/pdf_names.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "handlers/popups/popup_toggle.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"
#include "panel/comments_panel.h"
#include "panel/panel_text.h"
#include "panel/popup_stacking.h"
#include "review/collab/collab_mgr.h"
#include "ui/alerts/rich_alert.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

const VerdViewTable& View() { return *gHost.verdView.table; }
const VerdViewUserInterfaceTable& UI() { return *gHost.verdViewUI.table; }

constexpr std::size_t kTitleSize = 258;
constexpr const char* kFilterWarningKey = "Vidadi:VXFilterWarning";
constexpr const char* kPrefSection = "VXGeneral";
constexpr const char* kConnectorKey = "ShowAnnotConnector";
constexpr const char* kSideNotesKey = "sideNotes";
/// The scale-to-fit items and the host preferences behind them.
struct ScaleToFitItem {
  const char* name;
  StringId title;
  // Also the client data of the item, so it must live as long as the menu does; the literals below
  // do.
  const char* key;
};
constexpr std::array kScaleToFit{
    ScaleToFitItem{"Vidadi:ScaleToFitPopups", IDS_TITLE_SCALETOFITPOPUPS, "ScaleToFitPopups"},
    ScaleToFitItem{"Vidadi:ScaleToFitMarkups", IDS_TITLE_SCALETOFITMARKUPS, "ScaleToFitComments"},
};
constexpr const char* kCommentsListName = "Vidadi:ShowButton:CommentPanel";
constexpr const char* kOpenPopupsName = "Vidadi:OpenPopups";
constexpr const char* kCommentsListIcon = "A_CommentList_Sm_N.png";
constexpr MenuShortcut kHideAllKey{'8', kVerdMenuKeyControl | kVerdMenuKeyShift};
constexpr MenuShortcut kShowAllKey{'8', kVerdMenuKeyControl};
constexpr MenuShortcut kClosePopupsKey{'7', kVerdMenuKeyControl};
CachedAtom& gCommentsPanel = host_names::gAnnotManager;
/// What the collaboration manager is asked before review states are shown.
constexpr auto kSeeStates = static_cast<AnnotOperation>(1);

DateTimeRec Now() {
  DateTimeRec now{};
  DateTimeFromSeconds(now, 0);
  return now;
}

// Gives ReportErrorCode the one-argument form that Guarded takes as its error handler.
void Report(std::int32_t code) { ReportErrorCode(nullptr, code); }

// Looked up anew at each use, so an item acts on the document that is usable when it is chosen,
// not on the one that was there when the menu was built. A null state is treated like a state
// without a document of its own.
VXDoc DocOf(const ShowMenuState* state) {
  return GetUsableDoc(state != nullptr ? state->doc : nullptr);
}

PDDoc ModelDocOf(const ShowMenuState* state) {
  const VXDoc doc = DocOf(state);
  return doc != nullptr ? View().PDDocOfDoc(doc) : nullptr;
}

// Only for items whose client data is a FilterChoice. Status items carry a StateItemRecord and
// scale-to-fit items a preference key, and this cast would misread both.
ShowMenuState* OwnerOf(void* data) { return static_cast<FilterChoice*>(data)->owner; }

/// Whether the document's filter now keeps any comment from view.
bool HidesComments(const ShowMenuState* state) {
  const PDDoc doc = ModelDocOf(state);
  return doc != nullptr && (AnnotFilter()->IsHidden(doc) || AnnotFilter()->HasActiveFilter(doc));
}

/// The page shows what the filter lets through (the comments panels follow
/// the filter by themselves); while the filter hides comments the user is
/// told so, until they ask not to be.
void ApplyFilterChange(const ShowMenuState* state) {
  const VXDoc doc = DocOf(state);
  if (doc != nullptr) {
    // A selected comment may be one that the filter now hides, so the selection goes before the
    // page is redrawn.
    View().ClearAnnotSelection(doc);
    if (const VXPageView pageView = View().PageViewOfDoc(doc))
      View().InvalidatePageViewRect(pageView, nullptr);
  }
  // Without a document HidesComments answers false, so the notice is not reached then either.
  if (!HidesComments(state)) return;
  // The description below only points at this entry, so it has to live until the dialog has
  // returned.
  const RichAlertEntry entry{.textId = IDS_FILTER_WARNING_MESSAGE};
  RichAlertDesc desc{.doc = doc,
                     .titleId = IDS_CHECKMARK_TITLE,
                     .entries = &entry,
                     .entryCount = 1,
                     .messageId = IDS_SORT_FILTER_WARNING_TIP,
                     .button1Id = kUseDefaultLabel,
                     .checkBoxLabelId = IDS_DONT_SHOW_AGAIN,
                     .dontShowAgainKey = kFilterWarningKey};
  // The notice is advice: a window that cannot show it keeps the filter.
  Guarded(0, WarnOnError("show the advice on filtering the comments", ""),
          [&] { return RunFancyAlertDialog(desc); });
}

// The kind is tested first: a value that is not a boolean counts as off and is never read as one.
bool IsOn(CAgg& value) { return value.GetKind() == kAggBool && value.AsBool(); }

/// The entry of a reviewer's name in the "Author" group, or end.
CAggStringDict::iterator FindAuthor(CAggStringDict& names, const std::string& author) {
  // Walks the names one by one and compares them as UTF-8, the form in which FilterChoice keeps
  // its author, so the result does not depend on how the key itself is stored.
  for (auto at = names.begin(); at != names.end(); ++at)
    if (CHostText text(at->first.get()); Utf8Of(text) == author) return at;
  return names.end();
}

// Presence decides, not the stored value: an entry that is there is removed, a missing one is
// added as true. With Stamp alone in the group, choosing Drawing gives both, and choosing Stamp
// after that leaves Drawing. Removing the last value of a plain group leaves an empty dictionary,
// which IsKeyEmpty reads as no restriction.
void Toggle(CAgg& filter, const FilterChoice& choice) {
  CAgg& group = filter.EntryByAtom(choice.key);
  // Reviewers are keyed by text and so sit in a string dictionary; the other keys hold atoms and
  // go the way below.
  if (choice.key == pdf_names::gAuthor.Get()) {
    CAggStringDict& names = group.AsStringDict();
    if (const auto found = FindAuthor(names, choice.author); found != names.end()) {
      names.Erase(found);
    } else {
      CHostText name(choice.author.data(), choice.author.size(), kUnicodeUTF8);
      TextString* key = TextString::FromHostText(name.get());
      group.EntryByTextKey(key) = CAgg(true);
      TextString::Destroy(key);
    }
    return;
  }
  // Review states sit one level deeper, under their model; an emptied
  // model stays (it still lets nothing of that model through).
  CAgg& values =
      choice.key == property_names::gState.Get() ? group.EntryByAtom(choice.model) : group;
  // Called for its effect on the value, as the result is dropped: the entry calls that follow work
  // on an atom dictionary.
  values.AsAtomDict();
  if (values.HasEntryByAtom(choice.atom)) {
    values.RemoveEntryByAtom(choice.atom);
  } else {
    values.EntryByAtom(choice.atom) = CAgg(true);
  }
}

// A missing key, a value that is no dictionary and an empty dictionary all mean the same: this key
// restricts nothing. HasEntryByAtom is asked first because EntryByAtom makes an entry that is
// missing, as Toggle relies on.
bool IsKeyEmpty(CAgg& filter, SXAtom key) {
  if (!filter.HasEntryByAtom(key)) return true;
  CAgg& group = filter.EntryByAtom(key);
  return (group.GetKind() != kAggAtomDict && group.GetKind() != kAggStringDict) ||
         group.IsEmptyDict();
}

// ---- item procedures ----

void ChooseValue(void* data) {
  Guarded(0, &Report, [&] {
    // The 0 returned below is a dummy; Guarded answers a value and nothing here uses it.
    ToggleFilterValue(*static_cast<FilterChoice*>(data));
    return 0;
  });
}

bool IsValueChosen(void* data) {
  // A check mark procedure answers; a state that cannot be read shows unchecked.
  return Guarded(false, [&] { return IsFilterValueSet(*static_cast<FilterChoice*>(data)); });
}

bool HasDocument(void* data) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [&] { return DocOf(OwnerOf(data)) != nullptr; });
}

void HideAll(void* data) {
  Guarded(0, &Report, [&] {
    const PDDoc doc = ModelDocOf(OwnerOf(data));
    if (doc == nullptr) return 0;
    const DateTimeRec now = Now();
    AnnotFilter()->HideAll(doc, &now);
    ApplyFilterChange(OwnerOf(data));
    return 0;
  });
}

bool CanHideAll(void* data) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [&] {
    // Only IsHidden is asked, not HasActiveFilter, so this test differs from the one in
    // HidesComments that turns Show All on.
    const PDDoc doc = ModelDocOf(OwnerOf(data));
    return doc != nullptr && !AnnotFilter()->IsHidden(doc);
  });
}

void ShowAll(void* data) {
  Guarded(0, &Report, [&] {
    const PDDoc doc = ModelDocOf(OwnerOf(data));
    if (doc == nullptr) return 0;
    AnnotFilter()->ResetDocFilter(doc);
    // Runs after the reset, so the notice appears only if the filter still hides something.
    ApplyFilterChange(OwnerOf(data));
    return 0;
  });
}

bool CanShowAll(void* data) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [&] { return HidesComments(OwnerOf(data)); });
}

bool IsCommentsListShown(const ShowMenuState* state) {
  const VXDoc doc = DocOf(state);
  return doc != nullptr && UI().IsPanelShown(doc, gCommentsPanel.Get());
}

void ToggleCommentsList(void* data) {
  Guarded(0, &Report, [&] {
    const VXDoc doc = DocOf(OwnerOf(data));
    if (doc == nullptr) return 0;
    // The panel is asked again here instead of trusting the item's title, which was set when the
    // menu opened.
    if (UI().IsPanelShown(doc, gCommentsPanel.Get())) {
      UI().HidePanel(doc, gCommentsPanel.Get());
    } else {
      UI().ShowPanel(doc, gCommentsPanel.Get());
    }
    return 0;
  });
}

bool CanOpenPopups(void* data) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [&] {
    // RetitleOpenPopupsItem makes the same test, which keeps the greyed item and the title that
    // explains it in step.
    const VXDoc doc = DocOf(OwnerOf(data));
    return doc != nullptr && !PopupsHiddenByCommentsPanel(doc);
  });
}

/// Closing is offered while the list hides pop-ups too: a note opened
/// meanwhile (a new one, say) stays open until it is closed.
bool CanClosePopups(void* data) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [&] { return DocOf(OwnerOf(data)) != nullptr; });
}

/// Shown unless turned off (as the Commenting preferences show it).
bool ShowsConnectors() { return View().GetPrefBool(kPrefSection, kConnectorKey, true); }

void ToggleConnectors(void* data) {
  Guarded(0, &Report, [&] {
    // An unset preference reads as true, so the first choice stores false and takes the lines
    // away. The page is then redrawn to show the change.
    UI().SetPrefBool(kPrefSection, kConnectorKey, !ShowsConnectors());
    if (const VXDoc doc = DocOf(OwnerOf(data)))
      if (const VXPageView pageView = View().PageViewOfDoc(doc))
        View().InvalidatePageViewRect(pageView, nullptr);
    return 0;
  });
}

// Without an annotation factory the pop-ups count as not aligned.
bool ArePopupsAligned() { return AnnotFactory() != nullptr && AnnotFactory()->GetSideNotes(); }

void ToggleAlignPopups(void*) {
  Guarded(0, &Report, [] {
    SetPopupsAlignedToEdge(!ArePopupsAligned());
    return 0;
  });
}

// The client data of a scale-to-fit item is its preference key.
bool IsScaledToFit(void* key) {
  // A check mark procedure answers; a state that cannot be read shows unchecked.
  return Guarded(false, [&] {
    return View().GetPrefBool(kPrefSection, static_cast<const char*>(key), false);
  });
}

void ToggleScaleToFit(void* key) {
  Guarded(0, &Report, [&] {
    const char* name = static_cast<const char*>(key);
    // An unset preference reads as false here, so the first choice stores true.
    UI().SetPrefBool(kPrefSection, name, !View().GetPrefBool(kPrefSection, name, false));
    // The client data is a key and leads to no ShowMenuState, so the front document is redrawn.
    if (const VXDoc doc = GetUsableDoc(nullptr))
      if (const VXPageView pageView = View().PageViewOfDoc(doc))
        View().InvalidatePageViewRect(pageView, nullptr);
    return 0;
  });
}

// Status items carry the records of BuildStateModelItems.
FilterChoice StatusChoice(void* data) {
  // Turns the record into a FilterChoice by value, so that status items share ToggleFilterValue
  // and IsFilterValueSet with the others. The owner is the state that RefillStatuses passed to
  // BuildStateModelItems. The result is needed only for the length of the call.
  const auto& record = *static_cast<StateItemRecord*>(data);
  return FilterChoice{.key = property_names::gState.Get(),
                      .atom = record.state,
                      .model = record.model,
                      .owner = static_cast<ShowMenuState*>(record.owner)};
}

void ChooseStatus(void* data) {
  Guarded(0, &Report, [&] {
    ToggleFilterValue(StatusChoice(data));
    return 0;
  });
}

bool IsStatusChosen(void* data) {
  // A check mark procedure answers; a state that cannot be read shows unchecked.
  return Guarded(false, [&] { return IsFilterValueSet(StatusChoice(data)); });
}

bool CanFilterStatus(void* data) {
  // An enable procedure answers; a document that cannot be asked leaves the item off.
  return Guarded(false, [&] {
    const PDDoc doc =
        ModelDocOf(static_cast<ShowMenuState*>(static_cast<StateItemRecord*>(data)->owner));
    // Without a collaboration manager nobody forbids it and the item is on. The null argument
    // means that no particular comment is asked about.
    CVXCollabMgr* collab = CVXCollabMgr::Get();
    return doc != nullptr &&
           (collab == nullptr || collab->CanPerformOperationOnAnnot(doc, kSeeStates, nullptr));
  });
}

// ---- building ----

constexpr MenuItemProcs kChoiceProcs{
    .execute = &ChooseValue, .enable = &HasDocument, .marked = &IsValueChosen};

// The address returned becomes an item's client data. Adding to the end of a deque leaves the
// elements already there in place, so earlier items keep valid pointers; a vector could move them
// as it grows. Clearing the deque ends them all, so the items that use it have to go first.
FilterChoice* Choice(ShowMenuState& state, std::deque<FilterChoice>& into, FilterChoice choice) {
  choice.owner = &state;
  into.push_back(std::move(choice));
  return &into.back();
}

/// A submenu added to `menu`, filled by `fill`; answers it (the item holds it).
template <typename Fill>
VerdMenu AddSubmenu(VerdMenu menu, const char* itemName, const char* menuName,
                    const char* menuTitle, StringId title, Fill&& fill) {
  const StMenuHold submenu(View().NewMenu(menuTitle, menuName, gHost.extension));
  fill(submenu.get());
  // Has to happen before the hold ends: afterwards the item is what keeps the submenu, and the
  // handle returned is good only as long as that item.
  AddMenuItem(menu, itemName, title, {}, submenu.get(), kVerdMenuEnd, nullptr);
  return submenu.get();
}

// Adds the show-all item of a key and then one item for each value. The records go into
// state.choices, which lasts as long as the built menu, so this does not suit submenus that are
// refilled at each opening.
void AddChoiceItems(ShowMenuState& state, VerdMenu menu, SXAtom key, const char* showAllName,
                    StringId showAllTitle,
                    std::initializer_list<std::tuple<const char*, CachedAtom*, StringId>> values) {
  AddMenuItem(menu, showAllName, showAllTitle, kChoiceProcs, nullptr, kVerdMenuEnd,
              Choice(state, state.choices, {.key = key, .showAll = true}));
  for (const auto& [name, atom, title] : values)
    AddMenuItem(menu, name, title, kChoiceProcs, nullptr, kVerdMenuEnd,
                Choice(state, state.choices, {.key = key, .atom = atom->Get()}));
}

void RefillReviewers(ShowMenuState& state) {
  // Null until BuildShowMenu has made the submenu, for instance when the build failed.
  if (state.reviewers == nullptr) return;
  // The items go before their records, since each item points at one.
  RemoveAllMenuItems(state.reviewers);
  // The show-all item of the status submenu has its record in this deque too, so RefillStatuses
  // must follow and replace that item.
  state.reviewerChoices.clear();
  AddMenuItem(
      state.reviewers, "Vidadi:Show all Reviewers", IDS_PANEL_SHOW_ALL_REVIEWERS, kChoiceProcs,
      nullptr, kVerdMenuEnd,
      Choice(state, state.reviewerChoices, {.key = pdf_names::gAuthor.Get(), .showAll = true}));
  const PDDoc doc = ModelDocOf(&state);
  // Without a document the submenu offers the show-all item alone, and its enable procedure greys
  // it.
  if (doc == nullptr) return;
  std::vector<CPDAnnot*> annots;
  AnnotFactory()->ListVidadi(doc, annots, 0, false, kFilterEverything);
  // A set drops repeated names and sorts by bytes: comments by "bob", "Ann" and "bob" give "Ann"
  // and then "bob", and capital letters come before small ones.
  std::set<std::string> authors;
  for (CPDAnnot* annot : annots) {
    // Someone who has only set review states and written no comment gets no item.
    if (IsStateReply(*annot)) continue;
    CHostText author;
    annot->GetTextProperty(property_names::gAuthor.Get(), author);
    authors.insert(Utf8Of(author));
  }
  for (const std::string& author : authors) {
    // Comments without an author come out as an empty name, which would make an item without a
    // title.
    if (author.empty()) continue;
    // The title is the reviewer's own name and not a string resource. The item has no enable
    // procedure, as it is only made while there is a document.
    AddMenuItemTitled(
        state.reviewers, author.c_str(), author.c_str(),
        {.execute = &ChooseValue, .marked = &IsValueChosen}, nullptr, kVerdMenuEnd,
        Choice(state, state.reviewerChoices, {.key = pdf_names::gAuthor.Get(), .author = author}));
  }
}

void RefillStatuses(ShowMenuState& state) {
  if (state.statuses == nullptr) return;
  RemoveAllMenuItems(state.statuses);
  // Its record is renewed with the reviewers' (RefillReviewers runs first).
  AddMenuItem(
      state.statuses, "Vidadi:Show all Status", IDS_PANEL_SHOW_ALL_STATUS, kChoiceProcs, nullptr,
      kVerdMenuEnd,
      Choice(state, state.reviewerChoices, {.key = property_names::gState.Get(), .showAll = true}));
  CVXCollabMgr* collab = CVXCollabMgr::Get();
  // The address of the state comes back as the owner in each record, where StatusChoice and
  // CanFilterStatus look for it. The records live in state.statusRecords, apart from the
  // FilterChoice deques.
  BuildStateModelItems(
      state.statuses, state.statusRecords,
      {.execute = &ChooseStatus, .enable = &CanFilterStatus, .marked = &IsStatusChosen}, &state, 0,
      collab != nullptr ? collab->GetPrivacyEditProc(ModelDocOf(&state)) : nullptr);
}

/// The comments-list item says what choosing it does.
void RetitleCommentsListItem(ShowMenuState& state, VerdMenu menu) {
  const StMenuItemHold item(UI().AcquireMenuItemByName(menu, kCommentsListName));
  // A menu built without the commentsListItem option has no such item, and there is nothing to
  // rename.
  if (item.get() == nullptr) return;
  char title[kTitleSize] = {};
  CopyLocalizedString(IsCommentsListShown(&state) ? IDS_HIDE_COMMENT_PANEL : IDS_SHOW_COMMENT_PANEL,
                      title, sizeof title);
  UI().SetMenuItemTitle(item.get(), title);
}

/// While the comments list hides the pop-ups (the Commenting preference),
/// the greyed Open All Pop-ups says so.
void RetitleOpenPopupsItem(ShowMenuState& state, VerdMenu menu) {
  const StMenuItemHold item(UI().AcquireMenuItemByName(menu, kOpenPopupsName));
  if (item.get() == nullptr) return;
  const VXDoc doc = DocOf(&state);
  char title[kTitleSize] = {};
  // Without a document the plain title is used, although the item is greyed then too.
  CopyLocalizedString(doc != nullptr && PopupsHiddenByCommentsPanel(doc)
                          ? IDS_SHOW_OPEN_ALL_POPUPS_HIDDEN_BY_LIST
                          : IDS_SHOW_OPEN_ALL_POPUPS,
                      title, sizeof title);
  UI().SetMenuItemTitle(item.get(), title);
}

void RefreshShowMenu(VerdMenu menu, void* data) {
  auto& state = *static_cast<ShowMenuState*>(data);
  Guarded(0, &Report, [&] {
    // Must come first: it clears the deque to which RefillStatuses adds its show-all record. The
    // other way round that record would be gone while its item still pointed at it.
    RefillReviewers(state);
    RefillStatuses(state);
    RetitleCommentsListItem(state, menu);
    RetitleOpenPopupsItem(state, menu);
    return 0;
  });
}

void BuildShowMenu(ShowMenuState& state, VerdMenu menu) {
  // As in RefillReviewers, the items go before the records they point at.
  RemoveAllMenuItems(menu);
  state.choices.clear();
  // Shared by the items that need only its owner, to find the document; their procedures do not
  // look at its key.
  FilterChoice* filter = Choice(state, state.choices, {.key = pdf_names::gClass.Get()});
  if (state.options.commentsListItem) {
    // The title is provisional: RetitleCommentsListItem sets the right one each time the menu
    // opens.
    AddMenuItemWithShortcut(menu, kCommentsListName, IDS_SHOW_COMMENT_PANEL,
                            {.execute = &ToggleCommentsList, .enable = &HasDocument}, nullptr, {},
                            GetCachedIcon(kCommentsListIcon), kVerdMenuEnd, filter);
    AddMenuSeparator(menu, kVerdMenuEnd);
  }
  AddMenuItemWithShortcut(menu, "Vidadi:Hide All Comments", IDS_PANEL_SHOW_HIDE_ALL_COMMENTS,
                          {.execute = &HideAll, .enable = &CanHideAll}, nullptr, kHideAllKey,
                          nullptr, kVerdMenuEnd, filter);
  AddMenuItemWithShortcut(menu, "Vidadi:Show All Comments", IDS_PANEL_SHOW_SHOW_ALL_COMMENTS,
                          {.execute = &ShowAll, .enable = &CanShowAll}, nullptr, kShowAllKey,
                          nullptr, kVerdMenuEnd, filter);
  AddSubmenu(
      menu, "Vidadi:Show Types", "Vidadi:FilterTypesMenu", "FilterTypesMenu", IDS_PANEL_SHOW_TYPES,
      [&](VerdMenu sub) {
        AddChoiceItems(
            state, sub, pdf_names::gClass.Get(), "Vidadi:Show all Types", IDS_PANEL_SHOW_ALL_TYPES,
            {{"Vidadi:Comments", &host_names::gComment, IDS_PANEL_SHOW_COMMENTS},
             {"Vidadi:Drawing", &host_names::gDraw, IDS_PANEL_SHOW_DRAWING},
             {"Vidadi:Markup", &host_names::gMarkup, IDS_PANEL_SHOW_MARKUP},
             {"Vidadi:Stamp", &pdf_names::gStamp, IDS_PANEL_SHOW_STAMP},
             {"Vidadi:Attachments", &pdf_names::gFileAttachment, IDS_PANEL_SHOW_ATTACHMENTS}});
      });
  // Made empty here, because the names depend on the document: RefillReviewers fills it at each
  // opening. The status submenu below works the same way with RefillStatuses.
  state.reviewers = AddSubmenu(menu, "Vidadi:Show Reviewers", "Vidadi:FilterAuthorMenu",
                               "FilterAuthorMenu", IDS_PANEL_SHOW_REVIEWERS, [](VerdMenu) {});
  state.statuses = AddSubmenu(menu, "Vidadi:Show Status", "Vidadi:FilterStateMenu",
                              "FilterStateMenu", IDS_PANEL_SHOW_STATUS, [](VerdMenu) {});
  AddSubmenu(menu, "Vidadi:Show Marked", "Vidadi:CheckedReadMenu", "FilterCheckedMenu",
             IDS_PANEL_SHOW_MARKED, [&](VerdMenu sub) {
               // The same atom serves as the key and as one of its two values. Choosing Unmarked
               // in an empty filter gives a group under gMarked that holds gUnmarked alone.
               AddChoiceItems(
                   state, sub, pdf_names::gMarked.Get(), "Vidadi:Show all Marked",
                   IDS_PANEL_SHOW_ALL_MARKED,
                   {{"Vidadi:Marked", &pdf_names::gMarked, IDS_PANEL_SHOW_MARKED_ONLY},
                    {"Vidadi:Unmarked", &pdf_names::gUnmarked, IDS_PANEL_SHOW_UNMARKED_ONLY}});
             });
  AddMenuSeparator(menu, kVerdMenuEnd);
  AddMenuItem(menu, kOpenPopupsName, IDS_SHOW_OPEN_ALL_POPUPS,
              {.execute =
                   [](void*) {
                     Guarded(0, &Report, [] {
                       // Acts on the front document and ignores the client data, which only the
                       // enable procedure uses.
                       SetAllPopupsOpen(true);
                       return 0;
                     });
                   },
               .enable = &CanOpenPopups},
              nullptr, kVerdMenuEnd, filter);
  AddMenuItemWithShortcut(menu, "Vidadi:ClosePopups", IDS_SHOW_CLOSE_ALL_POPUPS,
                          {.execute =
                               [](void*) {
                                 Guarded(0, &Report, [] {
                                   SetAllPopupsOpen(false);
                                   return 0;
                                 });
                               },
                           .enable = &CanClosePopups},
                          nullptr, kClosePopupsKey, nullptr, kVerdMenuEnd, filter);
  AddMenuSeparator(menu, kVerdMenuEnd);
  AddMenuItem(menu, "Vidadi:ConnectorLines", IDS_SHOW_CONNECTOR_LINES,
              {.execute = &ToggleConnectors,
               // A check mark procedure answers; a state that cannot be read shows unchecked.
               .marked = [](void*) { return Guarded(false, [] { return ShowsConnectors(); }); }},
              nullptr, kVerdMenuEnd, filter);
  AddMenuItem(menu, "Vidadi:AlignPopups", IDS_SHOW_ALIGN_POPUPS_TO_EDGE,
              {.execute = &ToggleAlignPopups,
               // A check mark procedure answers; a state that cannot be read shows unchecked.
               .marked = [](void*) { return Guarded(false, [] { return ArePopupsAligned(); }); }},
              nullptr, kVerdMenuEnd, filter);
  // Leaves the function, so an item that belongs in each menu has to be added above this line.
  if (!state.options.scaleToFitItems) return;
  // Client data is not const, hence the cast below; IsScaledToFit and ToggleScaleToFit only read
  // the key.
  for (const ScaleToFitItem& item : kScaleToFit)
    AddMenuItem(menu, item.name, item.title,
                {.execute = &ToggleScaleToFit, .marked = &IsScaledToFit}, nullptr, kVerdMenuEnd,
                const_cast<char*>(item.key));
}

void OnShowMenuFirstShow(VerdMenu menu, void* data) {
  auto& state = *static_cast<ShowMenuState*>(data);
  Guarded(0, &Report, [&] {
    BuildShowMenu(state, menu);
    // Takes the place of this very procedure, so the menu is built once. It comes after the build:
    // if the build raises an error, the first-show procedure stays and the next opening starts
    // over.
    UI().SetMenuWillShowProc(menu, &RefreshShowMenu, &state);
    return 0;
  });
  // The procedure just set takes effect from the next opening, so this one is refreshed by hand;
  // otherwise the reviewer and status submenus would come up empty the first time.
  RefreshShowMenu(menu, &state);
}

// The host keeps the addresses of these states, so they have static storage. Each menu has its
// own, because refilling one clears records that only its own items may point at. Neither is given
// a document, so both follow the front one.
ShowMenuState gPanelShowMenu;
ShowMenuState gCommentsShowMenu;

constexpr const char* kCommentsMenuName = "Vidadi:TopLevelMenuComments";
constexpr const char* kShowItemName = "Vidadi:CommentsAndMarkupsMenuItem";
constexpr const char* kShowMenuName = "Vidadi:CommentsAndMarkupsMenu";
constexpr const char* kShowAfter = "Vidadi:CommentsSummaryPane";

}  // namespace

void AttachPanelShowMenu(VerdMenu menu) {
  RegisterShowMenu(gPanelShowMenu, menu, {.scaleToFitItems = true});
}

bool AddCommentsMenuShowItem() {
  return Guarded(false, &Report, [] {
    const StMenuHold comments(View().AcquireMenuByName(View().GetMenubar(), kCommentsMenuName));
    if (comments.get() == nullptr) return true;  // no Comments menu: nothing to add to
    std::int32_t position = kVerdMenuEnd;
    const StMenuItemHold after(UI().AcquireMenuItemByName(comments.get(), kShowAfter));
    // Directly after the item found: index 4 gives position 5. When that item is missing, the
    // submenu goes to the end.
    if (after.get() != nullptr) position = UI().MenuItemIndex(after.get()) + 1;
    char title[258] = {};
    CopyLocalizedString(IDS_COMMENTS_MENU_COMMENTS_AND_MARKUPS_TEXT, title, sizeof title);
    const StMenuHold submenu(View().NewMenu(title, kShowMenuName, gHost.extension));
    AddMenuItem(comments.get(), kShowItemName, IDS_COMMENTS_MENU_COMMENTS_AND_MARKUPS_TEXT, {},
                submenu.get(), position, nullptr);
    // The hold on the submenu ends with this block; the item added above keeps it from then on.
    RegisterShowMenu(gCommentsShowMenu, submenu.get(), {.commentsListItem = true});
    return true;
  });
}

void RegisterShowMenu(ShowMenuState& state, VerdMenu submenu, ShowMenuOptions options) {
  // Only stored here: BuildShowMenu reads the options at the first opening, so a later change
  // would have no effect on a built menu.
  state.options = options;
  UI().SetMenuWillShowProc(submenu, &OnShowMenuFirstShow, &state);
}

void ToggleFilterValue(const FilterChoice& choice) {
  const PDDoc doc = ModelDocOf(choice.owner);
  CPDAnnotFilter* filters = AnnotFilter();
  if (doc == nullptr || filters == nullptr) return;
  CAgg filter = filters->GetDocFilter(doc);
  filter.AsAtomDict();
  if (choice.showAll) {
    // Removes the whole group of this key and leaves the restrictions under the other keys as they
    // are.
    filter.RemoveEntryByAtom(choice.key);
  } else {
    Toggle(filter, choice);
    // Renewed whenever a value is toggled, on or off; a show-all choice leaves the entry as it
    // was.
    filter.EntryByAtom(pdf_names::gExpiration.Get()) = CAgg(Now());
  }
  // Must come before ApplyFilterChange, which asks the document's filter, and not this variable,
  // whether comments are hidden.
  filters->SetDocFilter(doc, filter);
  ApplyFilterChange(choice.owner);
}

bool IsFilterValueSet(const FilterChoice& choice) {
  const PDDoc doc = ModelDocOf(choice.owner);
  CPDAnnotFilter* filters = AnnotFilter();
  if (doc == nullptr || filters == nullptr) return false;
  CAgg filter = filters->GetDocFilter(doc);
  filter.AsAtomDict();
  // Show-all is checked exactly when its key restricts nothing, so it is never checked together
  // with a value of the same key. With only Stamp in the type group, Stamp is checked, and Drawing
  // and show-all are not. A state group whose one model has been emptied is not empty itself, so
  // there neither show-all nor a state is checked.
  if (choice.showAll) return IsKeyEmpty(filter, choice.key);
  if (IsKeyEmpty(filter, choice.key)) return false;
  CAgg& group = filter.EntryByAtom(choice.key);
  if (choice.key == pdf_names::gAuthor.Get()) {
    if (group.GetKind() != kAggStringDict) return false;
    CAggStringDict& names = group.AsStringDict();
    const auto found = FindAuthor(names, choice.author);
    return found != names.end() && IsOn(found->second);
  }
  CAgg* values = &group;
  if (choice.key == property_names::gState.Get()) {
    // Asked first, because EntryByAtom would make the missing model.
    if (!group.HasEntryByAtom(choice.model)) return false;
    values = &group.EntryByAtom(choice.model);
  }
  return values->GetKind() == kAggAtomDict && values->HasEntryByAtom(choice.atom) &&
         IsOn(values->EntryByAtom(choice.atom));
}

void SetAllPopupsOpen(bool open) {
  const VXDoc doc = GetUsableDoc(nullptr);
  if (doc == nullptr) return;
  const PDDoc pdDoc = View().PDDocOfDoc(doc);
  std::vector<CPDAnnot*> annots;
  AnnotFactory()->ListVidadi(pdDoc, annots, 0, false, kFilterEverything);
  // Collects only the pop-ups that this call opens. Of three comments with one already open, two
  // are listed. Closing lists none, so nothing is spread then.
  std::vector<CPDAnnot*> opened;
  for (CPDAnnot* annot : annots) {
    if (IsStateReply(*annot)) continue;
    // Read before the property is overwritten below. A missing value, or one that is not a
    // boolean, counts as closed.
    CAgg was;
    annot->GetProperty(property_names::gPopupOpen.Get(), was);
    if (open && !(was.GetKind() == kAggBool && was.AsBool())) opened.push_back(annot);
    // A pop-up opened is a comment viewed, not edited: no new modification date.
    annot->SetProperty(property_names::gPopupOpen.Get(), CAgg(open), AnnotChange::kRecord);
  }
  // Comments close together would pile their pop-ups up.
  if (!opened.empty()) SpreadOpenedPopups(View().PageViewOfDoc(doc), opened, annots);
}

void SetPopupsAlignedToEdge(bool aligned) {
  // Through the preference store: the option lasts, and the Commenting
  // preferences show it.
  CVXPrefMgr::Instance().SetValue(kSideNotesKey, CAgg(aligned));
  // The preference is stored by now, so returning from here on only leaves the pop-ups unmoved.
  const VXDoc doc = GetUsableDoc(nullptr);
  if (doc == nullptr) return;
  // A document that forbids changing its comments keeps its pop-ups where they are.
  const PDDoc pdDoc = View().PDDocOfDoc(doc);
  if (gHost.pdModel->CheckDocPermission(pdDoc, kPDPermAnnots, kPDPermModify, 0) != kPDPermGranted)
    return;
  std::vector<CPDAnnot*> annots;
  AnnotFactory()->ListVidadi(pdDoc, annots, 0, false, kFilterEverything);
  // Runs after the preference is stored, so that the new places can follow it. State replies and
  // comments without a pop-up have nothing to move.
  for (CPDAnnot* annot : annots)
    if (!IsStateReply(*annot) && annot->HasPopup()) annot->ResetPopupPosition();
}

}  // namespace vidadi
