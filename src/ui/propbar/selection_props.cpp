/*
 * Treats a list of comments as one: it reads the properties they share, writes a change to all of
 * them, selects them in the viewer and sorts them by text markup subtype. Reading narrows one
 * dictionary comment by comment, while writing to several comments is bracketed in a factory batch
 * with a single undo text.
 */
#include "ui/propbar/selection_props.h"

#include <map>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/text_string.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "string_ids.h"

namespace vidadi {

namespace {

/// A dictionary with the keys of `props`, each empty.
CAgg KeysOf(CAgg& props) {
  CAgg keys;
  keys.AsAtomDict();
  // EntryByAtom adds a missing key with an empty value, so the call alone is enough.
  for (auto& entry : props.AsAtomDict()) keys.EntryByAtom(entry.first);
  return keys;
}

}  // namespace

void GetCommonAnnotProperties(const AnnotList& annots, CAgg& props) {
  if (annots.empty()) return;
  annots.front()->GetProperties(props, true);
  // Each further comment is asked only for the keys still left, and the loop ends once none are.
  for (std::size_t i = 1; i < annots.size() && !props.IsEmptyDict(); ++i) {
    CAgg other = KeysOf(props);
    annots[i]->GetProperties(other, true);
    props.IntersectDict(other);
  }
}

void SetPropertiesOfVidadi(VXDoc doc, const AnnotList& annots, CAgg& props) {
  if (annots.empty()) return;
  const AnnotList targets = annots;  // a change may change the caller's list
  DateTimeRec now{};
  DateTimeFromSeconds(now, 0);
  // One time for all targets; the caller's props keeps this added entry.
  props.EntryByAtom(property_names::gModDate.Get()) = CAgg(now);
  const bool oneStep = targets.size() > 1;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  if (oneStep) AnnotFactory()->BeginBatch(pdDoc);
  // The error is held back so that the batch begun above is still ended, and raised again
  // afterwards. Comments before the failing one have already been changed.
  const std::int32_t error = CatchHostError([&] {
    for (CPDAnnot* annot : targets) annot->SetProperties(props, AnnotChange::kRecordAndStamp);
  });
  if (oneStep) {
    const CTextStringPtr undo(LoadLocalizedTextString(IDS_UNDO_ANNOT_BLOCKCHANGE));
    const CTextStringPtr redo(LoadLocalizedTextString(IDS_REDO_ANNOT_BLOCKCHANGE));
    AnnotFactory()->EndBatch(pdDoc, undo.get(), redo.get(), false);
  }
  Reraise(error);
}

void SelectVidadi(VXDoc doc, const AnnotList& annots) {
  const VXPageView view = gHost.verdView->PageViewOfDoc(doc);
  if (view == nullptr) return;
  // The map is ordered by page index: comments on pages 4, 2 and 2 leave the two on page 2
  // selected.
  std::map<std::int32_t, std::vector<PDAnnot>> byPage;
  for (CPDAnnot* annot : annots) byPage[annot->GetPageIndex()].push_back(annot->GetAnnotHandle());
  // An empty list therefore just clears the selection.
  gHost.verdView->ClearAnnotSelection(doc);
  // The viewer selects on one page at a time: the first page's comments win.
  if (byPage.empty()) return;
  for (const PDAnnot handle : byPage.begin()->second)
    gHost.verdView->AddAnnotToSelection(view, handle);
}

TextMarkupKinds ClassifyTextMarkups(const AnnotList& annots) {
  TextMarkupKinds kinds;
  for (CPDAnnot* annot : annots) {
    const SXAtom subtype = annot->GetSubtype();
    if (subtype == pdf_names::gSquiggly.Get()) {
      kinds.squiggly = true;
    } else if (subtype == pdf_names::gUnderline.Get()) {
      kinds.underline = true;
    } else {
      kinds.other = true;
    }
    // Nothing more can be learned once all three are set.
    if (kinds.squiggly && kinds.underline && kinds.other) break;
  }
  return kinds;
}

}  // namespace vidadi
