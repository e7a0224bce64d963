/*
 * Runs comment migration from the Comments menu: the item's callbacks lead to
 * RunMigrateCommentsCommand, which shows the dialog, calls MigrateVidadi and then reports. Two
 * follow-ups are independent of each other: the comments panel filtered to pending comments, when
 * the user asked for it and the migration succeeded, and a caution naming pages that could not be
 * read. Errors are caught in the menu callbacks, so the command itself lets them pass.
 */
#include "features/migrate/migrate_command.h"

#include <algorithm>

#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/host/resource_context.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "features/migrate/migrate_dialog.h"
#include "features/migrate/migrate_vidadi.h"
#include "features/migrate/structure_boxes.h"
#include "features/migrate/word_position_mapper.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "ui/alerts/alert_builder.h"
#include "ui/menus/enable_conditions.h"
#include "ui/menus/menu_builders.h"
#include "ui/menus/menu_holds.h"
#include "ui/menus/viewer_documents.h"

namespace vidadi {

namespace {

constexpr const char* kCommentsMenu = "Vidadi:TopLevelMenuComments";
constexpr const char* kItemName = "Vidadi:MigrateVidadi";

// References, so the atoms stay shared with their home tables instead of being cached a second
// time here.
CachedAtom& gCommentsPanel = host_names::gAnnotManager;
CachedAtom& gModel = pdf_names::gMigrationStatus;
CachedAtom& gPending = pdf_names::gMigrationPending;

void RunItem(void*) {
  Guarded(
      0, [](std::int32_t code) { ReportErrorCode(nullptr, code); },
      [] {
        RunMigrateCommentsCommand();
        return 0;
      });
}

bool CanRunItem(void*) { return CanMigrateComments(); }

/// "3, 7, 12": page numbers as the user counts them.
CHostText PageList(const std::vector<std::int32_t>& pages) {
  // Page indexes count from zero, so {2, 6, 11} becomes "3, 7, 12".
  CHostText list;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) list.AppendCString(", ");
    list.AppendNumber(pages[i] + 1);
  }
  return list;
}

}  // namespace

bool CanMigrateComments() {
  // An enable procedure is asked at every update of the menu: a state that cannot be read leaves
  // the item off, not a failure to repeat in the log.
  return Guarded(false, [] {
    return gHost.verdView->GetActiveDoc() != nullptr && DocCompareTable() != nullptr &&
           EvaluateEnableConditions(kNeedsDocument | kCanChangeVidadi);
  });
}

CHostText UnreadablePagesMessage(PDDoc source, PDDoc destination, const UnreadablePages& pages) {
  CHostText message;
  if (pages.empty()) return message;
  message = CHostText(IDS_MIGRATE_UNREADABLE_PAGES);
  // The destination's line comes first, the source's second; a document without unreadable pages
  // gets no line.
  const std::pair<StringId, PDDoc> lines[] = {{IDS_MIGRATE_UNREADABLE_THIS, destination},
                                              {IDS_MIGRATE_UNREADABLE_EARLIER, source}};
  for (const auto& [line, doc] : lines) {
    const std::vector<std::int32_t> numbers = pages.Of(doc);
    if (numbers.empty()) continue;
    CHostText text(line);
    text.ReplacePlaceholder("%s", PageList(numbers));
    message.AppendCString("\n");
    message.Append(text);
  }
  return message;
}

void ReviewMigratedComments(VXDoc doc, const std::vector<CPDAnnot*>& made) {
  // With replies alone, or nothing made, neither the panel nor the filter is touched.
  const bool anyComment =
      std::any_of(made.begin(), made.end(), [](CPDAnnot* annot) { return !annot->IsReply(); });
  CPDAnnotFilter* filter = AnnotFilter();
  if (!anyComment || filter == nullptr) return;
  if (!gHost.verdViewUI->IsPanelShown(doc, gCommentsPanel.Get()))
    gHost.verdViewUI->ShowPanel(doc, gCommentsPanel.Get());
  const PDDoc model = gHost.verdView->PDDocOfDoc(doc);
  // The reset comes before the read, so the settings edited below start from the reset filter and
  // not from what the user had filtered by.
  filter->ResetDocFilter(model);
  CAgg settings = filter->GetDocFilter(model);
  settings.AsAtomDict();
  // states and migration refer into settings, so writing through them builds the nested entry
  // state, model, pending = true in place. AsAtomDict is called for its effect at each level
  // before an entry is taken from it. Nothing reaches the filter until SetDocFilter.
  CAgg& states = settings.EntryByAtom(property_names::gState.Get());
  states.AsAtomDict();
  CAgg& migration = states.EntryByAtom(gModel.Get());
  migration.AsAtomDict();
  migration.EntryByAtom(gPending.Get()) = CAgg(true);
  filter->SetDocFilter(model, settings);
}

void RunMigrateCommentsCommand() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr) return;
  CZDMMigrate dialog(doc);
  {
    // The resource context lasts just for the dialog's run and is gone before the migration
    // begins; the dialog object outlives it because its source and review choice are read
    // afterwards.
    const StVerdResourceContext resources;
    if (CreateZDMDialog(&dialog, false, kMigrateDialogLayout) != kZDMOKItem) return;
  }
  if (dialog.source() == nullptr) return;
  std::vector<CPDAnnot*> made;
  UnreadablePages unreadable;
  const PDDoc destination = gHost.verdView->PDDocOfDoc(doc);
  const bool migrated = MigrateVidadi(dialog.source(), destination, false, made, &unreadable);
  if (migrated && dialog.review()) ReviewMigratedComments(doc, made);
  // Tested whether or not the migration succeeded, since pages may have been noted before it gave
  // up.
  if (!unreadable.empty()) {
    const CHostText message = UnreadablePagesMessage(dialog.source(), destination, unreadable);
    AlertNote(doc, message.get(), nullptr, kVerdAlertCaution, AlertOption::kNone, AlertText::kKept);
  }
}

bool CreateMigrateMenuItem() {
  return Guarded(false, WarnOnError("make the Migrate Comments menu item", ""), [] {
    const VerdViewTable& view = *gHost.verdView.table;
    const StMenuHold menu(view.AcquireMenuByName(view.GetMenubar(), kCommentsMenu));
    // Without the Comments menu there is nothing to add to, and the step answers false without
    // raising an error.
    if (menu.get() == nullptr) return false;
    AddMenuItem(menu.get(), kItemName, IDS_COMMENTS_MENU_MIGRATE_COMMENTS,
                {.execute = &RunItem, .enable = &CanRunItem}, nullptr, kVerdMenuEnd, nullptr);
    return true;
  });
}

}  // namespace vidadi
