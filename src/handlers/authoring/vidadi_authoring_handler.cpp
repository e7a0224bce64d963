/*
 * Serves the viewer's authoring calls by turning an annotation handle into the model's object or
 * its subtype handler and working through that. Copying gives the host a heap-made bundle of
 * properties; pasting creates a comment from a copy of that bundle and may centre it on the given
 * point; the bundle lives until the host frees it. Separately, four selection notices build, drop
 * and rebuild the handle sets. Start-up registers the handler before it follows the notices, and
 * shutdown unregisters them in reverse.
 */
#include "handlers/authoring/vidadi_authoring_handler.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/review/comment_access.h"
#include "core/warnings/warning_channel.h"
#include "handlers/viewer/annot/annot_handler_lookup.h"
#include "handlers/viewer/annot/vx_annot_annot_handler.h"
#include "handlers/viewer/handles/handle_sets.h"
#include "handlers/viewer/viewer_report.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "selection/selected_vidadi.h"

namespace vidadi {

namespace {

// The subtypes served, in the order the host is told them.
constexpr std::array<const char*, 17> kServedTypes{
    "Circle", "FileAttachment", "FreeText", "Highlight", "Ink",       "Line",
    "Sound",  "Square",         "Squiggly", "Stamp",     "StrikeOut", "Redact",
    "Text",   "Underline",      "Polygon",  "PolyLine",  "Caret"};

// The bits a review that forbids changes takes away.
constexpr std::uint32_t kEditingBits = 0x02 | 0x04 | 0x08 | 0x10 | 0x20;

// Set by the constructor and cleared by the destructor; it does not own the handler.
CVidadiAuthoringHandler* gInstance = nullptr;

// The model's object for a host handle, or null when the factory or the handle is missing; callers
// turn that null into a refusal. Those that know the page pass its number as the hint, the others
// pass kNoPageHint.
CPDAnnot* Wrapped(std::int32_t pageHint, PDAnnot annot) {
  CPDAnnotFactory* factory = AnnotFactory();
  return factory != nullptr && annot != nullptr ? factory->FindOrCreateAnnot(pageHint, annot)
                                                : nullptr;
}

// The host's handle is a CAgg pointer in disguise, made by CopyAnnotProps. Both casts must stay in
// step.
CAgg* PropsOf(VerdAnnotProps props) { return reinterpret_cast<CAgg*>(props); }

// Only an outright grant counts; whatever else the host answers is a refusal.
bool Permits(PDDoc doc, std::int32_t operation) {
  return gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, operation, 0) == kPDPermGranted;
}

/// Moves every x, y pair of a callout by an offset; a last lone number
/// stays as it is.
void ShiftCallout(CAgg& callout, double dx, double dy) {
  // Converted first, because the loop adds to the elements in place as doubles.
  callout.ConvertElementsTo(kAggDouble);
  CAggArray& points = callout.AsArray();
  // Comparing i + 1 with the size keeps an empty list out, where size() - 1 would wrap round. With
  // five numbers, indexes 0 to 3 move and index 4 stays.
  for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
    points[i].AsDouble() += dx;
    points[i + 1].AsDouble() += dy;
  }
}

// The comments of a selection change (the one the notice names, with its
// group); none without a document or a comment.
std::vector<CPDAnnot*> ChangedAnnots(const VerdNotice* notice) {
  std::vector<CPDAnnot*> annots;
  if (notice == nullptr || notice->viewerDoc == nullptr || notice->annot == nullptr) return annots;
  CollectVidadiFromHandles(&notice->annot, 1, annots, true);
  return annots;
}

// This viewer's annotation selection is the "Authoring" kind, so every
// change of it concerns the handles.
void OnAddedToSelection(const VerdNotice* notice, void*) {
  Guarded(false, &ReportErrorToUser, [&] {
    // A comment whose subtype has no handler is passed over and gets no handle set.
    for (CPDAnnot* annot : ChangedAnnots(notice))
      if (CVXAnnotAnnotHandler* handler = FindAnnotHandlerByType(annot->GetSubtype()))
        BuildAnnotHandleSet(*handler, *annot);
    return true;
  });
}

void OnRemovedFromSelection(const VerdNotice* notice, void*) {
  Guarded(false, &ReportErrorToUser, [&] {
    for (CPDAnnot* annot : ChangedAnnots(notice)) DropHandleSet(*annot);
    return true;
  });
}

// Answers the notice that the selection did change, so the sets that OnDropHandles took away
// before the change are built again for what is selected now.
void OnRebuildHandles(const VerdNotice* notice, void*) {
  Guarded(false, &ReportErrorToUser, [&] {
    if (notice != nullptr && notice->viewerDoc != nullptr)
      RebuildSelectedHandleSets(notice->viewerDoc);
    return true;
  });
}

void OnDropHandles(const VerdNotice* notice, void*) {
  Guarded(false, &ReportErrorToUser, [&] {
    if (notice != nullptr && notice->viewerDoc != nullptr)
      DropSelectedHandleSets(notice->viewerDoc);
    return true;
  });
}

// One notice to follow. The callback is wrapped on first use and kept, since unregistering has to
// name the same callback that was registered.
struct Followed {
  VerdNotification number;
  VerdNotifyProc proc;
  VerdCallback callback = nullptr;
};

// In the order they are registered; unregistered in the reverse.
std::array<Followed, 4> gFollowed{{
    {VerdNotification::kAnnotAddedToSelection, &OnAddedToSelection},
    {VerdNotification::kAnnotRemovedFromSelection, &OnRemovedFromSelection},
    {VerdNotification::kSelectionDidChange, &OnRebuildHandles},
    {VerdNotification::kSelectionWillChange, &OnDropHandles},
}};

}  // namespace

// Works in raw fixed units. A rect 5 wide and 3 high centred on the point (10, 10) gets left 10 -
// 2 = 8 and bottom 10 - 1 = 9, then right 13 and top 12. Adding the full size back to the low
// corner keeps odd sizes intact. Swapped edges in rect are accepted, as only absolute widths and
// heights are used.
FixedRect CentredOn(const FixedRect& rect, const FixedRect& target) {
  const std::int64_t width = std::llabs(std::int64_t{rect.right.raw} - rect.left.raw);
  const std::int64_t height = std::llabs(std::int64_t{rect.top.raw} - rect.bottom.raw);
  // Halved toward zero, each on its own, as the host's rectangles are.
  const std::int64_t left = (std::int64_t{target.left.raw} + target.right.raw) / 2 - width / 2;
  const std::int64_t bottom = (std::int64_t{target.top.raw} + target.bottom.raw) / 2 - height / 2;
  FixedRect out{};
  out.left = Fixed::Saturate(left);
  out.bottom = Fixed::Saturate(bottom);
  out.right = Fixed::Saturate(left + width);
  out.top = Fixed::Saturate(bottom + height);
  return out;
}

CVidadiAuthoringHandler::CVidadiAuthoringHandler() { gInstance = this; }

CVidadiAuthoringHandler::~CVidadiAuthoringHandler() {
  // The check keeps the end of one handler from clearing the pointer to another that was made
  // after it.
  if (gInstance == this) gInstance = nullptr;
}

CVidadiAuthoringHandler* CVidadiAuthoringHandler::Instance() { return gInstance; }

void CVidadiAuthoringHandler::ListSupportedTypes(SXCabinet cabinet) {
  // The cabinet's keys are the positions written in decimal, "0" for Circle up to "16" for Caret.
  std::int32_t index = 0;
  for (const char* type : kServedTypes)
    gHost.sxExtra->CabinetPutAtom(cabinet, std::to_string(index++).c_str(),
                                  gHost.core->InternAtom(type));
}

// The mask is not used: the answer is the same whatever the host passes. A subtype without a
// handler has no flags at all.
std::uint32_t CVidadiAuthoringHandler::GetAnnotAuthoringFlags(VXDoc doc, PDAnnot annot,
                                                              std::uint16_t) {
  CVXAnnotAnnotHandler* handler = FindAnnotHandlerForAnnot(annot);
  const std::uint32_t flags = handler != nullptr ? handler->GetHandlerFlags() : 0;
  CPDAnnot* found = Wrapped(kNoPageHint, annot);
  const CVXCommentAccess* collab = CVXCommentAccess::Get();
  // The order matters: the document and the comment are checked before they are used in the
  // permission question. Where there is no comment access object, no review restricts anything and
  // the two checks alone decide.
  const bool allowed =
      doc != nullptr && found != nullptr &&
      (collab == nullptr || collab->CanPerformOperationOnAnnot(gHost.verdView->PDDocOfDoc(doc),
                                                               AnnotOperation::kModify, found));
  // The editing bits add up to 0x3E, so a refused comment with flags 0x43 keeps 0x41.
  return allowed ? flags : flags & ~kEditingBits;
}

// Reads the rectangle and any callout, shifts both by the same offset and writes them back
// together. PasteAnnot uses it too, with a target of no size.
bool CVidadiAuthoringHandler::CentreAnnotOnRect(PDAnnot annot, VXPageView pageView,
                                                const FixedRect& target) {
  CPDAnnot* found = Wrapped(gHost.verdView->PageViewPageNumber(pageView), annot);
  if (found == nullptr) return false;
  CAgg props;
  props.AsAtomDict();
  // Touching the two entries creates them empty, which names them as the properties wanted from
  // the read below.
  props.EntryByAtom(property_names::gCallout.Get());
  props.EntryByAtom(property_names::gRect.Get());
  found->GetProperties(props, true);
  const FixedRect old = props.EntryByAtom(property_names::gRect.Get()).AsFixedRect();
  const FixedRect moved = CentredOn(old, target);
  props.EntryByAtom(property_names::gRect.Get()) = CAgg(moved);
  // A callout still empty after the read means that the comment has none. Its entry is then
  // removed, so that the write below does not set an empty callout on a comment that never had
  // one.
  if (props.HasEntryByAtom(property_names::gCallout.Get()) &&
      props.EntryByAtom(property_names::gCallout.Get()).GetKind() != kAggEmpty) {
    // The size does not change, so the shift of the left and bottom edges is the shift of the
    // whole box. It is converted from fixed to floating point because the callout's points are
    // doubles.
    const double dx = gHost.support->FixedToFloat(moved.left - old.left);
    const double dy = gHost.support->FixedToFloat(moved.bottom - old.bottom);
    ShiftCallout(props.EntryByAtom(property_names::gCallout.Get()), dx, dy);
  } else {
    props.RemoveEntryByAtom(property_names::gCallout.Get());
  }
  // Box and callout go in one call, so that a single undo takes both back.
  found->SetProperties(props, AnnotChange::kRecordAndStamp);
  return true;
}

bool CVidadiAuthoringHandler::SetHostAnnotRect(PDAnnot annot, const FixedRect& rect) {
  CVXAnnotAnnotHandler* handler = FindAnnotHandlerForAnnot(annot);
  return handler != nullptr && handler->SetHostAnnotRect(annot, rect);
}

bool CVidadiAuthoringHandler::DeleteAnnot(PDAnnot annot, VXPageView pageView) {
  CVXAnnotHandler* handler = CVXAnnotHandler::FromAnnot(annot);
  return handler != nullptr && handler->DeleteAnnot(pageView, annot);
}

// Needs the document's copy permission as well as a comment that says it can be transformed;
// permission is asked first, so a refusal never looks the comment up.
bool CVidadiAuthoringHandler::CanTransformAnnot(PDPage page, PDAnnot annot) {
  if (!Permits(gHost.pdModel->DocOfPage(page), kPDPermCopy)) return false;
  CPDAnnot* found = Wrapped(gHost.pdModel->PageNumberOfPage(page), annot);
  return found != nullptr && found->IsTransformable();
}

VerdAnnotProps CVidadiAuthoringHandler::CopyAnnotProps(PDPage page, PDAnnot annot) {
  CPDAnnot* found = Wrapped(gHost.pdModel->PageNumberOfPage(page), annot);
  if (found == nullptr) return nullptr;
  // Held by a smart pointer until the end, so an exception while reading or converting frees the
  // bundle.
  auto props = std::make_unique<CAgg>();
  props->AsAtomDict();
  found->GetProperties(*props, false);
  props->ConvertLowLevelLeaves();  // it may outlive its document
  // From here the caller owns the bundle and must give it back through FreeAnnotProps.
  return reinterpret_cast<VerdAnnotProps>(props.release());
}

bool CVidadiAuthoringHandler::CanPasteAnnot(PDPage page, VerdAnnotProps props) {
  return props != nullptr && Permits(gHost.pdModel->DocOfPage(page), kPDPermCreate);
}

// Clears the selection, creates the comment on the given page and then centres it on the point if
// it may be moved. Null means that there was no bundle, no factory or no comment created.
PDAnnot CVidadiAuthoringHandler::PasteAnnot(VXPageView pageView, PDPage page,
                                            const FixedPoint& point, VerdAnnotProps props) {
  CPDAnnotFactory* factory = AnnotFactory();
  if (props == nullptr || factory == nullptr) return nullptr;
  const VXDoc viewerDoc = gHost.verdView->DocOfPageView(pageView);
  const PDDoc doc = gHost.verdView->PDDocOfDoc(viewerDoc);
  gHost.verdView->ClearAnnotSelection(viewerDoc);
  // The page is set on a copy, because the bundle still belongs to the host, which may paste it
  // again.
  CAgg copy(*PropsOf(props));
  copy.EntryByAtom(property_names::gPage.Get()) = CAgg(gHost.pdModel->PageNumberOfPage(page));
  // Sent before creation and with the target page already filled in, so those who listen see where
  // the comment will go.
  factory->NotifyWillPaste(doc, copy);
  CPDAnnot* created = factory->CreateAnnot(doc, copy, AnnotChange::kRecord);
  // A refused creation makes nothing to place or answer.
  if (created == nullptr) return nullptr;
  const PDAnnot handle = created->GetAnnotHandle();
  // A comment that may not be moved stays where its creation put it, and its handle is still
  // answered.
  if ((GetAnnotAuthoringFlags(viewerDoc, handle, 0xFFFF) & kVerdAuthoringMovable) != 0) {
    // A rectangle without size has its centre on the point itself: (x + x) / 2 is x.
    const FixedRect at{point.x, point.y, point.x, point.y};
    CentreAnnotOnRect(handle, pageView, at);
  }
  return handle;
}

// Ends what CopyAnnotProps released; a null bundle does nothing.
void CVidadiAuthoringHandler::FreeAnnotProps(VerdAnnotProps props) { delete PropsOf(props); }

bool CVidadiAuthoringHandler::GetAnnotRotation(PDAnnot annot, FixedRect* outRect,
                                               double* outAngle) {
  CPDAnnot* found = Wrapped(kNoPageHint, annot);
  if (found == nullptr) return false;
  FixedRect inner{};
  std::int16_t degrees = 0;
  found->GetRotatedBounds(inner, degrees);
  if (outRect != nullptr) *outRect = inner;
  // The model keeps whole degrees and the host wants radians. Twice acos(0) is pi, so 90 degrees
  // becomes about 1.5708. Either result pointer may be null when the caller does not want that
  // value.
  if (outAngle != nullptr) *outAngle = degrees * (2 * std::acos(0.0)) / 180;
  return true;
}

bool CVidadiAuthoringHandler::SetAnnotRotation(PDAnnot annot, const FixedRect& rect, double angle) {
  CPDAnnot* found = Wrapped(kNoPageHint, annot);
  if (found == nullptr) return false;
  const double degrees = angle * 180 / (2 * std::acos(0.0));
  // The casts drop the fraction toward zero: 0.8 radians is about 45.8 degrees and is passed on as
  // 45.
  found->Rotate(rect, static_cast<std::int16_t>(static_cast<std::int32_t>(degrees)));
  return true;
}

bool InitAuthoringHandler() {
  return Guarded(false, &ReportErrorToUser, [] {
    // A plain pointer, because a successful registration makes the host the owner. Until then each
    // way out must delete the handler, which also clears the instance pointer.
    auto* handler = new CVidadiAuthoringHandler();
    // A host table without this entry cannot take the handler, so the step fails before any notice
    // is followed.
    if (gHost.verdViewUI->RegisterAuthoringHandler == nullptr) {
      delete handler;
      return false;
    }
    try {
      gHost.verdViewUI->RegisterAuthoringHandler(handler->Record());
    } catch (...) {
      delete handler;  // the host refused it and does not hold it
      throw;
    }
    // Reached only once the host holds the handler, so a failure in this loop must not delete it.
    // A callback wrapped earlier is used again instead of being wrapped twice.
    for (Followed& followed : gFollowed) {
      if (followed.callback == nullptr)
        followed.callback = gHost.core->WrapCallback(gHost.extension, ToVerdProc(followed.proc));
      gHost.verdView->RegisterNotification(followed.number, gHost.extension, followed.callback,
                                           nullptr);
    }
    return true;
  });
}

bool TermAuthoringHandler() {
  // At shutdown the log is the one place left to say it; the host drops the notices with the
  // plug-in.
  return Guarded(false,
                 WarnOnError("stop hearing of the documents for the comments' authoring", ""), [] {
                   // Entries without a callback were never registered, as when start-up failed
                   // before reaching them, and are skipped.
                   for (auto it = gFollowed.rbegin(); it != gFollowed.rend(); ++it)
                     if (it->callback != nullptr)
                       gHost.verdView->UnregisterNotification(it->number, gHost.extension,
                                                              it->callback, nullptr);
                   return true;
                 });
}

}  // namespace vidadi
