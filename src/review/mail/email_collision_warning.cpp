/*
 * Warns when a change to an annotation in a review document is one that the collaboration manager
 * does not let the user make. The factory reports changes to OnRecordChange, which filters them
 * and asks Schedule for a warning, or, inside a batch, sets pending_ until the outermost batch
 * ends. WarnAtIdle then shows the alert once and takes itself off the idle list. One static
 * watcher holds this state; the factory and the idle list know it by raw pointer, so Remove has to
 * take it off both before it is destroyed.
 */
#include "review/mail/email_collision_warning.h"

#include <memory>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "review/collab/collab_mgr.h"
#include "string_ids.h"
#include "ui/alerts/rich_alert.h"

namespace vidadi {

namespace {

constexpr const char* kDontShowAgainKey = "Vidadi:EmailCollisionConfirm";
constexpr std::int32_t kIdlePeriod = 12;

int gQuiet = 0;  // StNoCollisionWarning scopes open

std::unique_ptr<CEmailCollisionWatch>& Watch() {
  static std::unique_ptr<CEmailCollisionWatch> watch;
  return watch;
}

/// Only the date, and at most one of the pop-up's place and state.
bool HarmlessAlone(CAgg props) {
  if (props.GetKind() != kAggAtomDict) return false;
  props.RemoveEntryByAtom(gHost.core->InternAtom("modDate"));
  if (props.IsEmptyDict()) return true;
  // Each round takes one pop-up entry out of a copy and looks whether anything is left. "modDate"
  // with "popupOpen" passes; "popupRect" together with "popupOpen" does not, as either round
  // leaves the other entry behind.
  for (const char* popup : {"popupRect", "popupOpen"}) {
    CAgg rest = props;
    rest.RemoveEntryByAtom(gHost.core->InternAtom(popup));
    if (rest.IsEmptyDict() && props.HasEntryByName(popup)) return true;
  }
  return false;
}

}  // namespace

bool IsHarmlessCommentChange(const CAgg* newProps, const CAgg* oldProps) {
  if (newProps == nullptr || newProps->GetKind() == kAggEmpty) return true;
  if (HarmlessAlone(*newProps)) return true;
  // Without the old properties nothing can be told to be unchanged, so the whole set counts as a
  // change.
  if (oldProps == nullptr || oldProps->GetKind() != kAggAtomDict) return false;
  CAgg changed = *newProps;
  CAgg old = *oldProps;
  // Drops what is the same before and after: new "modDate" and "contents" with the old "contents"
  // unchanged leave "modDate" alone, which is harmless.
  changed.SubtractDict(old, false);
  return HarmlessAlone(changed);
}

StNoCollisionWarning::StNoCollisionWarning() { ++gQuiet; }
StNoCollisionWarning::~StNoCollisionWarning() { --gQuiet; }

bool CEmailCollisionWatch::Install() {
  // Without the watcher the program runs on, only without this warning.
  return Guarded(false,
                 WarnOnError("watch for changes to others' comments in an e-mail review", ""), [] {
                   CPDAnnotFactory* factory = AnnotFactory();
                   // A second call finds the watcher in place and adds no other, so a change is
                   // not reported twice. Having no factory also counts as success.
                   if (factory == nullptr || Watch() != nullptr) return true;
                   Watch() = std::make_unique<CEmailCollisionWatch>();
                   factory->AddObserver(Watch().get());
                   return true;
                 });
}

bool CEmailCollisionWatch::Remove() {
  if (Watch() == nullptr) return true;
  // Both registrations must end before the reset; a later call from either would reach a destroyed
  // watcher.
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveObserver(Watch().get());
  if (Watch()->scheduled_) gHost.verdView->UnregisterIdleProc(&WarnAtIdle, Watch().get());
  Watch().reset();
  return true;
}

void CEmailCollisionWatch::OnRecordChange(AnnotChangeKind kind, CPDAnnot* annot, CAgg* newProps,
                                          CAgg* oldProps) {
  if (annot == nullptr || kind == AnnotChangeKind::kCreation || gQuiet > 0) return;
  const CVXCollabMgr* mgr = CVXCollabMgr::Get();
  if (mgr == nullptr) return;
  // A change whose review or author cannot be told gives no warning.
  const bool warn =
      Guarded(false, WarnOnError("check a change against the e-mail review", ""), [&] {
        const PDDoc doc = annot->GetDocument();
        // The manager is asked with the new properties, as its answer may depend on what is being
        // changed and not just on whose comment it is.
        if (!mgr->IsReviewWorkflowDoc(doc) || mgr->CanModifyAnnot(doc, *annot, newProps))
          return false;
        return !IsHarmlessCommentChange(newProps, oldProps);
      });
  if (!warn) return;
  if (batchDepth_ > 0) {
    pending_ = true;
  } else {
    Schedule();
  }
}

void CEmailCollisionWatch::OnBatchBegin(PDDoc) { ++batchDepth_; }

void CEmailCollisionWatch::OnBatchEnd(PDDoc, const TextString*, const TextString*, bool discard) {
  // The test keeps an end without a begin from taking the depth below zero, which would upset the
  // count for later batches.
  if (batchDepth_ > 0) --batchDepth_;
  if (batchDepth_ != 0) return;
  if (pending_ && !discard) Schedule();
  // Cleared for a discarded batch too; otherwise its undone change would raise a warning at the
  // end of the next one.
  pending_ = false;
}

void CEmailCollisionWatch::Schedule() {
  if (scheduled_) return;  // one warning for changes that come together
  scheduled_ = true;
  gHost.verdView->RegisterIdleProc(&WarnAtIdle, this, kIdlePeriod);
}

void CEmailCollisionWatch::WarnAtIdle(void* data) {
  auto* watch = static_cast<CEmailCollisionWatch*>(data);
  // Unregistered and reset before the dialog runs: idle time during the dialog does not open a
  // second one for the same change, and a new change can schedule its own warning.
  gHost.verdView->UnregisterIdleProc(&WarnAtIdle, data);
  watch->scheduled_ = false;
  const RichAlertEntry entries[] = {{.textId = IDS_EMAIL_REVIEW_COLLISION_MSG},
                                    {.textId = IDS_EMAIL_REVIEW_COLLISION_TIP}};
  RichAlertDesc desc;
  desc.titleId = IDS_EMAIL_REVIEW_COLLISION_TITLE;
  desc.entries = entries;
  desc.entryCount = 2;
  desc.button1Id = IDS_OK;
  desc.checkBoxLabelId = kUseDefaultLabel;
  desc.dontShowAgainKey = kDontShowAgainKey;
  // The warning is told or not; the change it is about stays either way.
  Guarded(0, WarnOnError("warn of a change to another's comment", ""),
          [&] { return RunFancyAlertDialog(desc); });
}

}  // namespace vidadi
