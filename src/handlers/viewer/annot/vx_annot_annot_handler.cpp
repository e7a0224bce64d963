/*
 * Answers the viewer's questions about an annotation by finding its model object first, then
 * combining permissions, PDF flags and the filter's verdict into a flag word, a layer or an icon.
 * Moves and rectangle changes go through the model's properties with kRecordAndStamp, while
 * SetHostAnnotRect writes straight to the host. The handler observes the factory from construction
 * to destruction, so that handles and the menu target are dropped before their annotation goes.
 */
#include "handlers/viewer/annot/vx_annot_annot_handler.h"

#include "core/agg/agg.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/review/comment_access.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/annot/annot_icons.h"
#include "handlers/viewer/annot/annot_view_facts.h"
#include "handlers/viewer/annot/annot_view_geometry.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "model/filter/pd_annot_filter.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "ui/menus/state_model_items.h"

namespace vidadi {

namespace {

constexpr std::uint32_t kLockedContentsFlag = 0x200;  // the PDF annotation flag LockedContents
constexpr const char* kGroupIconName = "C_DrawingMarkup_Lg_N.bundle";
constexpr const char* kShowMarkupModifiersPref = "showMarkupModifiers";

// Null means either that there is no factory or that the lookup found nothing; callers must handle
// both alike.
CPDAnnot* ExistingAnnot(PDAnnot annot) {
  CPDAnnotFactory* factory = AnnotFactory();
  return factory != nullptr ? factory->FindOrCreateAnnot(kFindOnly, annot) : nullptr;
}

}  // namespace

CVXAnnotAnnotHandler::CVXAnnotAnnotHandler() : statusBlocks_(std::make_unique<StateItemBlocks>()) {
  // The observer is a raw pointer to this object, so the destructor has to take it back; the
  // factory may be absent at either end.
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddAnnotObserver(this);
}

CVXAnnotAnnotHandler::~CVXAnnotAnnotHandler() {
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveAnnotObserver(this);
}

bool CVXAnnotAnnotHandler::DeleteAnnot(VXPageView pageView, PDAnnot annot) {
  if (pageView == nullptr) return true;
  if (CPDAnnot* found = WrappedAnnot(annot)) {
    // Handles go first, while the annotation they belong to is still there to look them up by.
    ForgetHandles(*found);
    found->Delete(true);
  }
  return true;
}

std::uint32_t CVXAnnotAnnotHandler::GetAnnotFlags(PDAnnot annot) {
  CPDAnnot* found = ExistingAnnot(annot);
  if (found == nullptr) return 0;
  // The bits add up: a visible comment without caption that may be changed and replied to gives
  // 0x02 | 0x04 = 0x06, and locking it gives 0x07. An annotation without a model object gives 0.
  std::uint32_t word = kAnnotWordOurs;
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  // Without a comment access object nothing is refused here, and the LockedContents flag alone
  // decides.
  const bool refused =
      collab != nullptr &&
      !collab->CanPerformOperationOnAnnot(found->GetDocument(), AnnotOperation::kModify, found);
  if (refused || (gHost.pdModel->AnnotFlags(annot) & kLockedContentsFlag) != 0)
    word |= kAnnotWordLocked;
  if (CanReply()) word |= kAnnotWordCanReply;
  if (found->HasCaption()) word |= kAnnotWordInlineText;
  if (!FilterDrawsAnnot(*found)) word |= kVerdAnnotWordHidden;  // its note hides with it
  return word;
}

Fixed CVXAnnotAnnotHandler::GetLayer(PDAnnot annot, VXPageView) {
  CPDAnnot* found = ExistingAnnot(annot);
  // Half a unit for a comment that is drawn, and also for an annotation the model doesn't know;
  // one the filter hides gets -1 instead.
  if (found == nullptr || FilterDrawsAnnot(*found)) return Fixed::FromRaw(Fixed::kOne / 2);
  return Fixed::FromInt(-1);
}

void CVXAnnotAnnotHandler::FirstAnnotNotice(PDAnnot annot, VXPageView pageView) {
  CPDAnnot* found = WrappedAnnot(annot);
  // The base gets the notice only when the wrapper's own handle equals the annotation given;
  // SecondAnnotNotice applies the same test.
  if (found != nullptr && gHost.pdModel->VidadiEqual(annot, found->GetAnnotHandle()))
    CVXAnnotHandler::FirstAnnotNotice(annot, pageView);
}

void CVXAnnotAnnotHandler::SecondAnnotNotice(PDAnnot annot, VXPageView pageView) {
  CPDAnnot* found = WrappedAnnot(annot);
  if (found != nullptr && gHost.pdModel->VidadiEqual(annot, found->GetAnnotHandle()))
    CVXAnnotHandler::SecondAnnotNotice(annot, pageView);
}

void CVXAnnotAnnotHandler::MoveAnnot(CPDAnnot& annot, std::int32_t page, double dx, double dy) {
  CAgg props;
  // Touching the two entries names the properties that GetProperties is to fill in.
  props.EntryByAtom(property_names::gPage.Get());
  props.EntryByAtom(property_names::gRect.Get());
  annot.GetProperties(props, true);
  CAgg changes;
  // Made a dictionary at once, so that the emptiness test below also works when neither page nor
  // offset changed.
  changes.AsAtomDict();
  if (props.EntryByAtom(property_names::gPage.Get()).AsInt() != page)
    changes.EntryByAtom(property_names::gPage.Get()) = CAgg(page);
  if (dx != 0 || dy != 0) {
    FixedRect rect = props.EntryByAtom(property_names::gRect.Get()).AsFixedRect();
    const Fixed fx = Fixed::FromDouble(dx);
    const Fixed fy = Fixed::FromDouble(dy);
    // Both edges of an axis shift by the same amount, so the size stays: left 100 and right 150
    // with dx 10 become 110 and 160.
    rect = FixedRect{rect.left + fx, rect.top + fy, rect.right + fx, rect.bottom + fy};
    changes.EntryByAtom(property_names::gRect.Get()) = CAgg(rect);
  }
  if (changes.IsEmptyDict()) return;
  annot.SetProperties(changes, AnnotChange::kRecordAndStamp);
}

void CVXAnnotAnnotHandler::MoveHandle(CPDAnnot&, VXPageView, const FixedPoint&, const FixedPoint&) {
}

void CVXAnnotAnnotHandler::DrawHandleDragPreview(CPDAnnot&, const FixedPoint&,
                                                 CContentStreamWriter&, const FixedPoint&) {}

bool CVXAnnotAnnotHandler::GetGrabArea(CPDAnnot&, FixedPoint&, FixedQuad&) { return false; }

void CVXAnnotAnnotHandler::SetAnnotRect(CPDAnnot& annot, const DoubleRect& rect) {
  annot.SetProperty(property_names::gRect.Get(), CAgg(rect), AnnotChange::kRecordAndStamp);
}

std::int32_t CVXAnnotAnnotHandler::GetHandleSnapMode(CPDAnnot&) { return 0; }

bool CVXAnnotAnnotHandler::ShowsHoverInfo() {
  return CVXPrefMgr::Instance().GetValue(kShowMarkupModifiersPref).AsBool();
}

bool CVXAnnotAnnotHandler::CanReply() { return true; }

// The base handler's flags are 0, so a subtype can be grouped only if it overrides GetHandlerFlags
// with the 0x04 bit.
bool CVXAnnotAnnotHandler::CanGroup() { return (GetHandlerFlags() & kHandlerGroupable) != 0; }

bool CVXAnnotAnnotHandler::CanEditVidadi(PDDoc doc) {
  if (doc == nullptr) return false;
  if (gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermCreate, 0) != kPDPermGranted)
    return false;
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  // A null annotation puts the question for the document as a whole, not for one comment.
  return collab == nullptr ||
         collab->CanPerformOperationOnAnnot(doc, AnnotOperation::kModify, nullptr);
}

VerdIcon CVXAnnotAnnotHandler::GetAnnotIcon(PDAnnot annot, std::int32_t size) {
  CPDAnnot* found = ExistingAnnot(annot);
  if (found != nullptr && CPDAnnotFilter::IsGroupReply(*found))
    return CachedIconNamed(SizedIconName(kGroupIconName, size).c_str());
  // With no name given, GetIcon falls back on the subtype's own icon name or resource.
  return GetIcon(size, nullptr);
}

bool CVXAnnotAnnotHandler::SetHostAnnotRect(PDAnnot annot, const FixedRect& rect) {
  gHost.pdModel->SetAnnotRect(annot, &rect);
  return true;
}

bool CVXAnnotAnnotHandler::IsSelectionTool(SXAtom tool) {
  return tool != kNullAtom &&
         (tool == host_names::gHand.Get() || tool == host_names::gSelect.Get());
}

namespace {

// A press the tool let go of soon enough is the comment's.
constexpr std::uint32_t kTimerIntervalsForClick = 3;

// Takes an untyped pointer because it is handed to CallAfterDelay as a callback; the argument must
// be a page view.
void ResetTimerOf(void* pageView) {
  // Idle work must not raise; the timer resets with the next hover.
  Guarded(false, WarnOnError("reset the hover timer", ""), [&] {
    gHost.verdViewUI->ResetPageViewTimer(static_cast<VXPageView>(pageView));
    return true;
  });
}

}  // namespace

bool CVXAnnotAnnotHandler::AcceptsClick(SXAtom tool, VXPageView pageView, double, double) {
  const VerdViewUserInterfaceTable& ui = *gHost.verdViewUI.table;
  const bool timing = pageView != nullptr && ui.PageViewTimerActive(pageView);
  const std::int32_t interval = ui.TimerInterval();
  // The reset is put off by one interval rather than done here, so the tick count read below is
  // still that of the running timer. It is requested whether or not the click is accepted.
  if (timing) ui.CallAfterDelay(&ResetTimerOf, pageView, interval);
  if (IsSelectionTool(tool) || !timing) return true;
  // With an interval of 10 the limit is 30 ticks: 30 is accepted, 31 is not. Selection tools, and
  // page views whose timer isn't running, never get this far.
  return ui.PageViewTimerTicks(pageView) <=
         kTimerIntervalsForClick * static_cast<std::uint32_t>(interval);
}

void CVXAnnotAnnotHandler::ForgetHandles(CPDAnnot& annot) { DropHandleSet(annot); }

void CVXAnnotAnnotHandler::OnWillDelete(CPDAnnot* annot) {
  if (annot != nullptr) ForgetHandles(*annot);
  // The menu's commands read this pointer, so it must not outlive the annotation; deleting another
  // annotation leaves the menu target alone.
  if (annot != nullptr && annot == menuAnnot_) SetMenuTarget(nullptr, nullptr);
}

}  // namespace vidadi
