/*
 * Carries out the menu's actions on the comments selected at that moment and answers whether an
 * item applies. The selection is read again on each call instead of being kept, so
 * DeleteThreadRoot steers DeleteSelectedVidadi simply by changing the selection first. Review
 * states go through the state models of CVXCommentAccess, deletions and tool defaults through the
 * annotation factory. The two checks for deletion turn a host error into false; the commands
 * themselves let it reach the caller, apart from the selecting step of DeleteThreadRoot.
 */
#include "handlers/context/context_commands.h"

#include <vector>

#include "appearance/cssfont/css_font_data.h"
#include "appearance/fonts/font_resources.h"
#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/review/comment_access.h"
#include "core/warnings/warning_channel.h"
#include "handlers/context/comment_threads.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "model/states/state_replies.h"
#include "selection/selected_vidadi.h"
#include "ui/alerts/rich_alert.h"

namespace vidadi {

namespace {

constexpr const char* kCheckMarkTipKey = "Vidadi:CheckMarkInfo";

CachedAtom& gPseudoType = host_names::gVidadi;

std::vector<CPDAnnot*> Selected(VXDoc doc) {
  std::vector<CPDAnnot*> selected;
  if (doc != nullptr) CollectSelectedVidadi(doc, selected, false);
  return selected;
}

VXDoc DocOf(VXPageView pageView) {
  return pageView != nullptr ? gHost.verdView->DocOfPageView(pageView) : nullptr;
}

// Deletion is asked for as kModify, for the whole list at once. An empty list or an absent
// CVXCommentAccess gives false, so the callers need no such test of their own.
bool MayDelete(VXDoc doc, const std::vector<CPDAnnot*>& annots) {
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  return !annots.empty() && collab != nullptr &&
         collab->CanPerformAnnotOperation(gHost.verdView->PDDocOfDoc(doc), AnnotOperation::kModify,
                                          annots);
}

CPDAnnot* ModelOf(PDAnnot annot) {
  CPDAnnotFactory* factory = AnnotFactory();
  return factory != nullptr ? factory->FindOrCreateAnnot(kFindOnly, annot) : nullptr;
}

/// The check mark's tip, until the user ticks its box.
void ShowCheckMarkTip(VXDoc doc) {
  const RichAlertEntry tip{.textId = IDS_CHECKMARK_TIP};
  RichAlertDesc desc{.doc = doc,
                     .titleId = IDS_CHECKMARK_TITLE,
                     .entries = &tip,
                     .entryCount = 1,
                     .messageId = IDS_CHECKMARK_INFO,
                     .button1Id = kUseDefaultLabel,
                     .checkBoxLabelId = IDS_DONT_SHOW_AGAIN,
                     .dontShowAgainKey = kCheckMarkTipKey};
  RunFancyAlertDialog(desc);
}

/// A line's caption takes its size, colour and font from its first span.
void AddCaptionStyle(CPDAnnot& annot, CAgg& props) {
  // Tested first because EntryByAtom also serves to make entries, as the assignments below do; a
  // line without rich contents must not gain an empty one here.
  if (!props.HasEntryByAtom(property_names::gRichContents.Get())) return;
  CAgg& spans = props.EntryByAtom(property_names::gRichContents.Get());
  if (spans.GetKind() != kAggArray || spans.AsArray().size() == 0) return;
  // Taken as a value of its own, because the writes to props below may add entries to the
  // aggregate that spans refers into.
  CAgg first = spans.ElementAt(0);
  if (first.GetKind() != kAggAtomDict) return;
  // A key the span lacks is passed over, so the line's own value for it, if there is one, stays in
  // props.
  for (CachedAtom* key : {&property_names::gTextSize, &property_names::gTextColor})
    if (first.HasEntryByAtom(key->Get()))
      props.EntryByAtom(key->Get()) = first.EntryByAtom(key->Get());
  const ZilDoc zilDoc = gHost.pdModel->ZilDocOfDoc(annot.GetDocument());
  CSSFontData font(GetFormDefaultResources(zilDoc));
  font.SetFromProperties(first);
  // The span's font properties are resolved against the form's default resources to a single atom.
  // With kNullAtom as the result, gTextFont is left as GetProperties delivered it.
  const SXAtom resolved = font.ResolveResourceFont(true);
  if (resolved != kNullAtom) props.EntryByAtom(property_names::gTextFont.Get()) = CAgg(resolved);
}

}  // namespace

CPDAnnot* MenuCommandTarget(VXDoc doc) {
  const std::vector<CPDAnnot*> selected = Selected(doc);
  return selected.empty() ? nullptr : selected.front();
}

void DeleteSelectedVidadi(VXPageView pageView) {
  const VXDoc doc = DocOf(pageView);
  // Gathered before the selection is cleared; read afterwards, the list would no longer hold the
  // comments to delete.
  const std::vector<CPDAnnot*> selected = Selected(doc);
  CPDAnnotFactory* factory = AnnotFactory();
  if (selected.empty() || factory == nullptr) return;
  gHost.verdView->ClearAnnotSelection(doc);
  factory->DeleteVidadi(selected, true);
}

bool CanDeleteSelectedVidadi(VXPageView pageView) {
  const VXDoc doc = DocOf(pageView);
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [&] { return MayDelete(doc, Selected(doc)); });
}

// Selects the root and then runs the ordinary deletion, which reads the selection anew. If C
// answers B, B answers A and C is selected, the climb ends at A, A becomes the selection, and A is
// what the factory is given.
void DeleteThreadRoot(VXPageView pageView) {
  const VXDoc doc = DocOf(pageView);
  CPDAnnot* target = MenuCommandTarget(doc);
  if (target == nullptr) return;
  // Deleting the selection when the root could not be selected would delete another comment.
  const bool rootSelected =
      Guarded(false, WarnOnError("find the first comment of the thread", ""),
              [&] { return SelectAnnotHandle(doc, ThreadRootOf(target->GetAnnotHandle())); });
  if (!rootSelected) {
    TellUser({"delete the first comment of the thread",
              DocumentSubject(gHost.verdView->PDDocOfDoc(doc)),
              "that comment could not be selected; nothing was deleted"});
    return;
  }
  DeleteSelectedVidadi(pageView);
}

bool CanDeleteThreadRoot(VXPageView pageView) {
  // An enable procedure answers; a state that cannot be read leaves the item off.
  return Guarded(false, [&] {
    const VXDoc doc = DocOf(pageView);
    const std::vector<CPDAnnot*> selected = Selected(doc);
    // DeleteThreadRoot climbs from the first selected comment alone, so with two selected the
    // thread of the second would be ignored. Exactly one keeps the target plain.
    if (selected.size() != 1) return false;
    // The permission is asked for the root, not for the selected reply, as the root is what would
    // be deleted. A root without a model leaves the item off.
    CPDAnnot* root = ModelOf(ThreadRootOf(selected.front()->GetAnnotHandle()));
    return root != nullptr && MayDelete(doc, {root});
  });
}

void SetStateOfSelection(VXPageView pageView, SXAtom model, SXAtom state) {
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  StateModel* found = collab != nullptr ? collab->FindStateModel(model) : nullptr;
  // Raised before the tip and before the first comment is touched, so an unknown model changes
  // nothing.
  if (found == nullptr) RaiseHostError(kErrBadParameter, "no such review state model");
  const VXDoc doc = DocOf(pageView);
  if (model == pdf_names::gMarked.Get()) ShowCheckMarkTip(doc);
  // The list is gathered once before the loop starts, so the state replies added on the way do not
  // alter what it runs over.
  for (CPDAnnot* annot : Selected(doc)) {
    // The state reply goes on its comment's page, wherever the view stands.
    const ScopedPDPage page = annot->AcquirePage();
    SetVidadItateForCurrentUser(*found, annot->GetAnnotHandle(), page.get(), state);
  }
}

bool IsStateSetOnSelection(VXPageView pageView, SXAtom model, SXAtom state) {
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  StateModel* found = collab != nullptr ? collab->FindStateModel(model) : nullptr;
  const std::vector<CPDAnnot*> selected = Selected(DocOf(pageView));
  // Several comments can differ in their state, so any number but one gives false. The size test
  // also has to come before front(), which needs a list that is not empty.
  return found != nullptr && selected.size() == 1 &&
         AnnotHasStateByCurrentUser(*found, selected.front()->GetAnnotHandle(), state);
}

bool IsMarkedByCurrentUser(CPDAnnot& annot) {
  CVXCommentAccess* collab = CVXCommentAccess::Get();
  StateModel* marked =
      collab != nullptr ? collab->FindStateModel(pdf_names::gMarked.Get()) : nullptr;
  return marked != nullptr &&
         AnnotHasStateByCurrentUser(*marked, annot.GetAnnotHandle(), pdf_names::gMarked.Get());
}

void MarkSelection(VXPageView pageView) {
  // gMarked names both the model and the state within it that means marked; UnmarkSelection passes
  // the same model with gUnmarked.
  SetStateOfSelection(pageView, pdf_names::gMarked.Get(), pdf_names::gMarked.Get());
}

void UnmarkSelection(VXPageView pageView) {
  SetStateOfSelection(pageView, pdf_names::gMarked.Get(), pdf_names::gUnmarked.Get());
}

void MakePropertiesDefault(VXPageView pageView) {
  CPDAnnot* annot = MenuCommandTarget(DocOf(pageView));
  CPDAnnotFactory* factory = AnnotFactory();
  if (annot == nullptr || factory == nullptr) return;
  const SXAtom subtype = annot->GetSubtype();
  // Underline and squiggly leave two records. For a squiggly comment, gUnderlineStyle = gSquiggly
  // is stored under gPseudoType with no intent, and then its full properties are stored under
  // gSquiggly itself as for any other subtype.
  if (subtype == pdf_names::gUnderline.Get() || subtype == pdf_names::gSquiggly.Get()) {
    CAgg style;
    style.AsAtomDict();
    style.EntryByAtom(host_names::gUnderlineStyle.Get()) = CAgg(subtype);
    factory->SetDefaultProperties(gPseudoType.Get(), kNullAtom, style);
  }
  CAgg props;
  annot->GetProperties(props, false);
  // Has to run before the defaults are stored: it edits props in place, and SetDefaultProperties
  // takes them as they then are.
  if (subtype == pdf_names::gLine.Get()) AddCaptionStyle(*annot, props);
  factory->SetDefaultProperties(subtype, annot->GetIntent(), props);
}

bool IsMakeDefaultsItemVisible(VXDoc doc) {
  if (doc == nullptr) return false;
  const SXAtom kind = gHost.verdView->GetSelectionType(doc);
  // An authoring selection shows the item without a look at any comment; the tests below are for
  // annotation selections.
  if (kind == host_names::gAuthoring.Get()) return true;
  if (kind != host_names::gAnnotation.Get()) return false;
  CPDAnnot* annot = MenuCommandTarget(doc);
  CPDAnnotFactory* factory = AnnotFactory();
  if (annot == nullptr || factory == nullptr) return false;
  const SXAtom subtype = annot->GetSubtype();
  // A popup passes even if the factory reports its subtype as unhandled.
  return subtype == pdf_names::gPopup.Get() || !factory->IsUnhandledSubtype(subtype);
}

}  // namespace vidadi
