/*
 * Answers the host's calls for one comment subtype by combining the shared handler's answer with
 * the filters, the document's permissions and the extended-data drivers. Most calls first look up
 * the model's wrapper for the host annotation, and an annotation without one is let through by the
 * print and export filters but cannot be copied to the clipboard. Clipboard data is a heap CAgg
 * that Copy hands out, Paste reads and DestroyData deletes. During an export, the process-wide
 * switches decide whether the filter applies and whether copies keep their names.
 */
#include "model/handlers/pd_an_annot_handler.h"

#include <cstdlib>
#include <memory>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/warnings/warning_channel.h"
#include "model/filter/pd_annot_filter.h"
#include "model/handlers/annot_drivers.h"
#include "model/handlers/export_switches.h"
#include "model/impl/pd_annot_impl.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace {

/// Filter modes: what is shown (and printed), and what an export takes.
constexpr std::uint32_t kShownFilter = 0;
constexpr std::uint32_t kExportFilter = 5;
/// Info flag of annotations the print filter lets through.
constexpr std::uint32_t kInfoPrintable = 0x10;

// Without a filter object, everything passes in either mode.
bool PassesFilter(std::uint32_t mode, CPDAnnot& annot) {
  CPDAnnotFilter* filter = AnnotFilter();
  return filter == nullptr || filter->Matches(mode, annot);
}

bool MayCreateAnnots(PDDoc doc) {
  return gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermCreate, 0) == kPDPermGranted;
}

}  // namespace

CPDAnAnnotHandler::CPDAnAnnotHandler(const AnnotHandlerTraits& traits)
    : subtype_(gHost.core->InternAtom(traits.subtype)),
      infoVersion_(traits.infoVersion),
      canCopy_(traits.canCopy),
      printsAsPopup_(traits.printsAsPopup) {
  // Registered last, once the subtype and the other traits are set, so that a virtual call made
  // from here on finds them filled in.
  InstallRecord();
}

PDAnnotInfo* CPDAnAnnotHandler::GetInfo(PDAnnot annot, PDPage page) {
  PDAnnotInfo* info = CPDAnnotAnnotHandler::GetInfo(annot, page);
  if (info == nullptr) return nullptr;
  info->version = infoVersion_;
  CPDAnnot* wrapped = AnnotFactory()->FindOrCreateAnnot(PageIndexOr(page, kFindOnly), annot);
  // Only the print bit is cleared, so flags of 0xFFFF become 0xFFEF and the annotation stays in
  // the list.
  if (wrapped != nullptr && !PassesFilter(kShownFilter, *wrapped)) info->flags &= ~kInfoPrintable;
  return info;
}

bool CPDAnAnnotHandler::OnAnnotCopied(PDAnnot source, PDAnnot copy) {
  CPDAnnot* wrapped = AnnotFactory()->FindOrCreateAnnot(kFindOnly, source);
  bool result = false;
  // An annotation the model does not wrap cannot be matched against the filter, so it is copied as
  // if the filter were switched off.
  if (wrapped == nullptr || GetExportSwitches().ignoreFilter) {
    if (!CPDAnnotAnnotHandler::OnAnnotCopied(source, copy)) return false;
    result = true;
  } else {
    if (!PassesFilter(kExportFilter, *wrapped)) return false;
    result = CPDAnnotAnnotHandler::OnAnnotCopied(source, copy);
    if (!result) return false;
  }
  // Drivers hear of a copy only after the filter and the shared handler have accepted it.
  if (wrapped != nullptr) DriverOnAnnotCopied(wrapped->GetExDataSubtype(), source, copy);
  if (GetExportSwitches().keepNames) return result;
  // A copy that keeps its name and reply link is still a good copy; the host's copy goes on.
  Guarded(0, WarnOnError("keep the copied comment's name and reply link", ""), [&] {
    const ZilObj dict = gHost.pdModel->AnnotObject(copy);
    // This has to follow the shared handler's step, which may itself have just written an "NM"
    // into the copy.
    for (CachedAtom* key : {&pdf_names::gNM, &pdf_names::gIRT})
      if (gHost.zil->DictHasKey(dict, key->Get())) gHost.zil->DictRemove(dict, key->Get());
    return 0;
  });
  return result;
}

bool CPDAnAnnotHandler::CanImport(PDDoc doc, PDPage page, PDAnnot incoming) {
  const bool taken = CPDAnnotAnnotHandler::CanImport(doc, page, incoming);
  if (taken) {
    // Read from the incoming annotation itself, without a wrapper; the driver is told only of
    // annotations that are taken.
    const SXAtom exData = CPDAnnotImpl::ReadExDataSubtype(incoming);
    if (exData != kNoExDataSubtype) DriverOnImport(exData, doc, page, incoming);
  }
  return taken;
}

bool CPDAnAnnotHandler::ShouldPrint(PDAnnot annot) {
  // For pop-up style subtypes the factory's option comes first: when it is off, the filter is not
  // asked.
  if (printsAsPopup_ && !AnnotFactory()->GetPrintCommentPopups()) return false;
  CPDAnnot* wrapped = AnnotFactory()->FindOrCreateAnnot(kFindOnly, annot);
  return wrapped == nullptr || PassesFilter(kShownFilter, *wrapped);
}

bool CPDAnAnnotHandler::CanCopy(PDPage page, PDAnnot annot) {
  if (!canCopy_) return false;
  // A host callback: an annotation the host cannot answer for is not copied.
  return Guarded(false, WarnOnError("copy the comment", ""), [&] {
    const PDDoc doc = DocOfAnnot(annot);
    if (doc == nullptr ||
        gHost.pdModel->CheckDocPermission(doc, kPDPermAnnots, kPDPermCopy, 0) != kPDPermGranted)
      return false;
    return AnnotFactory()->FindOrCreateAnnot(PageIndexOr(page, kNoPageHint), annot) != nullptr;
  });
}

void* CPDAnAnnotHandler::Copy(PDPage page, PDAnnot annot) {
  // CanCopy turns its own failures into false, so a missing permission and a host error both end
  // in this clipboard error.
  if (!CanCopy(page, annot)) RaiseHostError(kErrClipboard, "this comment cannot be copied");
  CPDAnnot* wrapped = AnnotFactory()->FindOrCreateAnnot(PageIndexOr(page, kNoPageHint), annot);
  if (wrapped == nullptr) return nullptr;
  auto data = std::make_unique<CAgg>();
  wrapped->GetProperties(*data, false);
  // Ownership leaves with the pointer, and the receiver gives it back through DestroyData.
  return data.release();
}

bool CPDAnAnnotHandler::CanPaste(PDPage page, FixedPoint, void* data) {
  return data != nullptr && MayCreateAnnots(gHost.pdModel->DocOfPage(page));
}

PDAnnot CPDAnAnnotHandler::Paste(PDPage page, FixedPoint at, void* data) {
  const PDDoc doc = gHost.pdModel->DocOfPage(page);
  // The same conditions as CanPaste, but a refusal raises here.
  if (data == nullptr || !MayCreateAnnots(doc))
    RaiseHostError(kErrClipboard,
                   "nothing to paste, or the document does not allow comments to be added");
  CAgg props(*static_cast<CAgg*>(data));
  // The properties still name the source's page; the target page must replace it before the
  // annotation is created.
  props.EntryByAtom(property_names::gPage.Get()) = CAgg(gHost.pdModel->PageNumberOfPage(page));
  AnnotFactory()->NotifyWillPaste(doc, props);
  CPDAnnot* pasted = AnnotFactory()->CreateAnnot(doc, props, AnnotChange::kStampDate);
  if (pasted == nullptr) RaiseHostError(kErrGeneral, "the pasted comment could not be made");
  CAgg rectValue;
  pasted->GetProperty(property_names::gRect.Get(), rectValue);
  // The annotation was created at its old place, and its rectangle is now moved to centre on `at`.
  // With left 100, right 140 and `at.x` 300, the width is 40, so left becomes 280 and right 320.
  FixedRect rect = rectValue.AsFixedRect();
  const Fixed width = Fixed::FromRaw(std::abs((rect.right - rect.left).raw));
  const Fixed height = Fixed::FromRaw(std::abs((rect.top - rect.bottom).raw));
  rect.left = at.x - Fixed::FromRaw(width.raw / 2);
  // Adding the whole width, not a second half, keeps the size exact when the raw width is odd: raw
  // 5 halves to 2, yet right minus left is still 5.
  rect.right = rect.left + width;
  rect.bottom = at.y - Fixed::FromRaw(height.raw / 2);
  rect.top = rect.bottom + height;
  pasted->SetProperty(property_names::gRect.Get(), CAgg(rect), AnnotChange::kRecordAndStamp);
  return pasted->GetAnnotHandle();
}

void CPDAnAnnotHandler::DestroyData(void* data) { delete static_cast<CAgg*>(data); }

void CPDAnAnnotHandler::GetPopupAnchor(PDAnnot annot, FixedPoint& out) {
  // Without a wrapper `out` keeps the value the caller put there.
  CPDAnnot* wrapped = AnnotFactory()->FindOrCreateAnnot(kFindOnly, annot);
  if (wrapped != nullptr) wrapped->GetPopupAnchor(out, true);
}

}  // namespace vidadi
