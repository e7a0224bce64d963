#include "features/redaction/redaction_apply.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/agg/color_value.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/scoped_pd_page.h"
#include "features/redaction/vx_redact.h"
#include "model/pd_annot.h"
#include "model/props/property_names.h"
#include "types/redact/pd_redact.h"
#include "ui/alerts/alert_builder.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace vidadi {

namespace {

CachedAtom& gOverlayStream = pdf_names::gRO;

constexpr const char* kConfirmKey = "DontShowThisAgain";
constexpr const char* kRemoveHiddenKey = "Redact:RemoveHidden";

bool MayRedact(PDDoc doc) {
  return doc != nullptr &&
         gHost.pdModel->CheckDocPermission(doc, kPDPermPage, kPDPermModify, 0) == kPDPermGranted;
}

void CollectMark(CPDAnnot& mark, std::int32_t page, CollectedAreas& out) {
  auto* redact = dynamic_cast<CPDRedact*>(&mark.impl());
  if (redact == nullptr) return;
  RedactionArea area{};
  area.size = sizeof(RedactionArea);
  area.pageIndex = page;
  area.reserved = -1;

  ColorValue fill;
  redact->GetFillColor(fill);
  area.opacity = 1.0;
  area.fillColor.space = fill.space;
  for (std::size_t i = 0; i < fill.components.size(); ++i)
    area.fillColor.components[i] = fill.components[i];
  if (fill.space == kColorNone) {
    area.opacity = 0.0;
    area.fillColor = {kColorGray, {Fixed::FromInt(1), {}, {}, {}}};
  }

  CHostText& text = out.texts.emplace_back();
  mark.GetTextProperty(property_names::gOverlayText.Get(), text);
  SXText overlayText = text.IsEmpty() ? nullptr : text.get();

  CAgg rectValue;
  mark.GetProperty(property_names::gRect.Get(), rectValue);
  if (rectValue.GetKind() != kAggEmpty) rectValue.ConvertTo(kAggFixedRect);
  const FixedRect rect =
      rectValue.GetKind() == kAggFixedRect ? rectValue.AsFixedRect() : FixedRect{};
  area.placement = {Fixed::FromInt(1), {}, {}, Fixed::FromInt(1), rect.left, rect.bottom};

  const ZilObj object = gHost.pdModel->AnnotObject(mark.GetAnnotHandle());
  const ZilObj stream = gHost.zil->DictGet(object, gOverlayStream.Get());
  if (gHost.zil->ObjectType(stream) == kZilStream) {
    area.opacity = 0.0;
    overlayText = nullptr;
    area.overlayStream = stream;
  }

  const std::vector<FixedQuad> quads = redact->ReadQuads();
  if (quads.empty()) {
    area.quad = QuadOfRect(rect);
    area.overlayText = overlayText;
    out.areas.push_back(area);
  } else {
    for (std::size_t i = 0; i < quads.size(); ++i) {
      area.quad = quads[i];
      // Only the first area of a mark carries its overlay.
      area.overlayText = i == 0 ? overlayText : nullptr;
      if (i > 0) area.overlayStream = ZilObj{};
      out.areas.push_back(area);
    }
  }
  out.marks.push_back(&mark);
}

/// Asks before applying, unless the user said not to ask again.
bool Confirmed(VXDoc doc) {
  if (ReadDontShowAgain(kConfirmKey) != 0) return true;
  AlertBuilder alert;
  alert.SetIconType(kVerdAlertQuestion);
  alert.SetMessageId(IDS_REDACT_CONFIRM);
  alert.SetOptionFlag(true);
  alert.AddButton(1);
  alert.AddButton(2);
  return alert.Show(doc) == 1;
}

/// The offer to remove hidden information; a remembered answer is used.
void OfferHiddenInformationRemoval(VXDoc doc) {
  const std::int32_t remembered = ReadDontShowAgain(kRemoveHiddenKey);
  if (remembered == 1) {
    gHost.verdViewUI->RemoveHiddenInformation(doc);
    return;
  }
  if (remembered != 0) return;
  AlertBuilder alert;
  alert.SetIconType(kVerdAlertCaution);
  alert.SetMessageId(IDS_REDACT_REMOVE_HIDDEN);
  alert.AddButtonWithTextId(1, IDS_YES);
  alert.AddButtonWithTextId(2, IDS_NO);
  alert.SetCheckBoxTextId(IDS_REDACT_ALWAYS, false);
  const std::int32_t button = alert.Show(doc);
  if (alert.IsCheckBoxChecked() && button != 0) StoreDontShowAgain(kRemoveHiddenKey, button);
  if (button == 1) gHost.verdViewUI->RemoveHiddenInformation(doc);
}

/// The annotations that are comments, on the pages the areas lie on: not
/// the marks themselves, pop-ups (they go with their comments), links or
/// form fields.
std::int32_t CountComments(PDDoc doc, const std::vector<RedactionArea>& areas) {
  static CachedAtom skipped[] = {CachedAtom{"Redact"}, CachedAtom{"Popup"}, CachedAtom{"Link"},
                                 CachedAtom{"Widget"}};
  std::set<std::int32_t> pages;
  for (const RedactionArea& area : areas) pages.insert(area.pageIndex);
  std::int32_t count = 0;
  for (const std::int32_t index : pages) {
    if (index < 0 || index >= gHost.pdModel->PageCount(doc)) continue;
    const ScopedPDPage page(gHost.pdModel->AcquirePage(doc, index));
    for (std::int32_t i = 0, n = gHost.pdModel->PageAnnotCount(page.get()); i < n; ++i) {
      const SXAtom subtype = gHost.pdModel->VidadIubtype(gHost.pdModel->PageAnnotAt(page.get(), i));
      if (std::none_of(std::begin(skipped), std::end(skipped),
                       [&](CachedAtom& atom) { return atom.Get() == subtype; }))
        ++count;
    }
  }
  return count;
}

/// Sends the document's areas; answers whether the document changed, and
/// adds to `removed` the comments that went with the content. A package's
/// member is told to be redacted as soon as its content went, so that the
/// package takes it back whatever fails after.
bool ApplyToDocument(PDDoc doc, bool member, std::int32_t& removed) {
  CVXRedact* handler = CVXRedact::Instance();
  handler->EnsureDocScanned(doc);
  CollectedAreas collected = CollectRedactionAreas(doc);
  if (collected.areas.empty()) return false;
  const CHostText progressText(IDS_REDACT_PROGRESS_APPLY);
  RedactionApplyRequest request{};
  request.size = sizeof(RedactionApplyRequest);
  request.areas = collected.areas.data();
  request.areaCount = static_cast<std::int32_t>(collected.areas.size());
  request.progressText = progressText.get();
  const std::int32_t before = CountComments(doc, collected.areas);
  if (!gHost.coreTool->ApplyRedaction(doc, &request)) return false;
  removed += std::max(0, before - CountComments(doc, collected.areas));
  if (member) gHost.coreTool->SetDocStateBits(doc, kDocStateRedacted);
  // The content is gone: the marks that stood for it go too, with no undo.
  for (CPDAnnot* mark : collected.marks) mark->Delete(false);
  return true;
}

/// What a walk over a package's members found or did, and the first
/// failure, which travels on once the walk is over.
struct MemberWalk {
  bool marked = false;
  std::int32_t removed = 0;  // comments that went with the content
  std::int32_t error = 0;
};

}  // namespace

bool PackageMembersHaveMarks(PDDoc package) {
  MemberWalk walk;
  gHost.coreTool->UpdatePackageMembers(
      package,
      [](PDDoc member, void* data) {
        auto& found = *static_cast<MemberWalk*>(data);
        const std::int32_t error = CatchHostError([&] {
          found.marked = found.marked || CVXRedact::Instance()->DocHasMarks(member, true);
        });
        if (found.error == 0) found.error = error;
        return false;  // only looked at
      },
      &walk);
  Reraise(walk.error);
  return walk.marked;
}

namespace {

/// Applies the marks of every member; a member that changed is written
/// back into the package. Answers whether any did, and adds to `removed`
/// the comments that went with their content.
bool ApplyToMembers(PDDoc package, std::int32_t& removed) {
  MemberWalk walk;
  const std::int32_t written = gHost.coreTool->UpdatePackageMembers(
      package,
      [](PDDoc member, void* data) {
        auto& done = *static_cast<MemberWalk*>(data);
        bool changed = false;
        const std::int32_t error =
            CatchHostError([&] { changed = ApplyToDocument(member, true, done.removed); });
        if (done.error == 0) done.error = error;
        // A member whose request failed is not written back: the package
        // keeps it whole, with its marks, and the failure is told. One whose
        // content went is written back even when a later step failed.
        return changed;
      },
      &walk);
  removed += walk.removed;
  Reraise(walk.error);
  return written > 0;
}

/// Comments under the marks went with the content; the user learns how
/// many, as a note (a batch run writes it to standard error).
void TellRemovedComments(VXDoc shown, std::int32_t removed) {
  if (removed <= 0) return;
  CHostText message(removed == 1 ? IDS_REDACT_REMOVED_COMMENT : IDS_REDACT_REMOVED_COMMENTS);
  CHostText count;
  count.AppendNumber(removed);
  message.ReplacePlaceholder("%d", count);
  AlertNote(shown, gHost.sxExtra->DuplicateText(message.get()), nullptr, kVerdAlertNote,
            AlertOption::kNone, AlertText::kTaken);
}

}  // namespace

FixedQuad QuadOfRect(const FixedRect& rect) {
  return {{rect.left, rect.top},
          {rect.right, rect.top},
          {rect.left, rect.bottom},
          {rect.right, rect.bottom}};
}

bool IsPackage(PDDoc doc) { return doc != nullptr && gHost.coreTool->IsPackageDoc(doc); }

CollectedAreas CollectRedactionAreas(PDDoc doc) {
  CollectedAreas out;
  CVXRedact* handler = CVXRedact::Instance();
  if (handler == nullptr) return out;
  for (const auto& [page, marks] : handler->MarksOf(doc))
    for (CPDAnnot* mark : marks)
      if (mark != nullptr) CollectMark(*mark, page, out);
  return out;
}

void ApplyRedactions(VXDoc doc, bool ask) {
  const PDDoc pdDoc = doc != nullptr ? gHost.verdView->PDDocOfDoc(doc) : nullptr;
  ApplyRedactionsTo(pdDoc, doc, ask);
}

bool ApplyRedactionsTo(PDDoc pdDoc, VXDoc shown, bool ask) {
  CVXRedact* handler = CVXRedact::Instance();
  if (handler == nullptr || !MayRedact(pdDoc)) return false;
  // A package's own pages are looked at first, then the documents it holds.
  const bool package = IsPackage(pdDoc);
  if (!handler->DocHasMarks(pdDoc, true) && !(package && PackageMembersHaveMarks(pdDoc))) {
    AlertNote(nullptr, LocalizedHostText(IDS_REDACT_NO_MARKS), nullptr, kVerdAlertNote,
              AlertOption::kSet, AlertText::kTaken);
    return false;
  }
  if (ask && !Confirmed(shown)) return false;

  gHost.verdView->SetBusy(true);
  bool applied = false;
  std::int32_t removed = 0;
  const std::int32_t error = CatchHostError([&] {
    applied = ApplyToDocument(pdDoc, false, removed);
    if (package) applied = ApplyToMembers(pdDoc, removed) || applied;
  });
  gHost.verdView->SetBusy(false);
  // What was taken out must not survive in the file: the next save writes
  // the document whole, and closing without one asks first.
  if (applied) gHost.pdModel->SetDocFlags(pdDoc, kPDDocRequiresFullSave);
  TellRemovedComments(shown, removed);
  Reraise(error);

  // Removing hidden information works on a document shown in a window.
  if (applied && ask && shown != nullptr) OfferHiddenInformationRemoval(shown);
  return applied;
}

void ApplyRedactionsEntry(VXDoc doc, bool ask) {
  Guarded(
      0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
      [&] {
        if (CVXRedact::Instance() != nullptr) ApplyRedactions(doc, ask);
        return 0;
      });
}

void ApplyRedactionsCommand() {
  if (const VXDoc doc = gHost.verdView->GetActiveDoc()) ApplyRedactions(doc, true);
}

bool ApplyRedactionsEnabled() {
  const VXDoc doc = gHost.verdView->GetActiveDoc();
  if (doc == nullptr) return false;
  const PDDoc pdDoc = gHost.verdView->PDDocOfDoc(doc);
  CVXRedact* handler = CVXRedact::Instance();
  // A package is not opened to look: its documents may hold marks.
  return (handler == nullptr || handler->DocHasMarks(pdDoc, false) || IsPackage(pdDoc)) &&
         MayRedact(pdDoc);
}

}  // namespace vidadi
