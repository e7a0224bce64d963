/*
 * Runs the note commands on the comments selected in a page view's document, and tells whether
 * they are available. Each call collects the selection afresh, so no list outlives a command.
 * Opening and closing act on the first selected comment, while resetting positions goes through
 * them all.
 */
#include "handlers/popups/popup_commands.h"

#include <vector>

#include "core/agg/agg.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_tables.h"
#include "handlers/popups/popup_toggle.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "selection/selected_vidadi.h"
#include "ui/pageview/page_view_reveal.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kKeepChangedFlag = 0x1;

// A null page view gives an empty list, which the callers treat as nothing selected.
std::vector<CPDAnnot*> Selected(VXPageView pageView) {
  std::vector<CPDAnnot*> selected;
  if (pageView != nullptr)
    CollectSelectedVidadi(gHost.verdView->DocOfPageView(pageView), selected, false);
  return selected;
}

/// A comment whose pop-up the note commands may move or show.
bool TakesNoteCommands(CPDAnnot& annot) {
  return !annot.HasCaption() && HasPopup(annot) && !annot.IsReply();
}

}  // namespace

CPDAnnot* NoteCommandTarget(VXPageView pageView) {
  const std::vector<CPDAnnot*> selected = Selected(pageView);
  return selected.empty() ? nullptr : selected.front();
}

void OpenOrCloseNote(VXPageView pageView, bool open) {
  CPDAnnot* target = NoteCommandTarget(pageView);
  if (target == nullptr) return;
  {
    // Showing or hiding the note is no edit: no new modification date.
    const StDocFlagsSaver keep(target->GetDocument(), kKeepChangedFlag);
    target->SetProperty(property_names::gPopupOpen.Get(), CAgg(open), AnnotChange::kQuiet);
  }
  const VXDoc doc = gHost.verdView->DocOfPageView(pageView);
  // When open notes follow the selection, closing one also deselects. Opening while the comments
  // panel hides pop-ups needs the reveal as well, as the open flag alone would not show the note.
  if (!open && PopupsOpenIffSelected()) gHost.verdView->ClearAnnotSelection(doc);
  if (open && PopupsHiddenByCommentsPanel(doc)) RevealAnnotInPageView(pageView, *target, true);
}

bool CanOpenOrCloseNote(VXPageView pageView) {
  // Stricter than the command's own target: with two comments selected NoteCommandTarget answers
  // the first, yet this answers false.
  const std::vector<CPDAnnot*> selected = Selected(pageView);
  return selected.size() == 1 && TakesNoteCommands(*selected.front());
}

void ResetNoteWindowLocation(VXPageView pageView) {
  for (CPDAnnot* annot : Selected(pageView)) annot->ResetPopupPosition();
}

bool CanResetNoteWindowLocation(VXPageView pageView) {
  for (CPDAnnot* annot : Selected(pageView))
    if (!TakesNoteCommands(*annot)) return false;
  return true;
}

}  // namespace vidadi
