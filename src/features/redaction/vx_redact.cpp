/*
 * Keeps an index of the live redaction marks, by document and then by page, and answers from it
 * whether a document has marks or a text range is covered. The annotation factory feeds the index
 * through the observer calls: a load begins, marks are added, the load ends, and closing the
 * document drops its entries. A document counts as scanned only between the end of its load and
 * its closing or the start of another load. The index holds plain pointers, so a mark has to leave
 * it before its memory goes.
 */
#include "features/redaction/vx_redact.h"

#include <algorithm>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "features/redaction/redaction_apply.h"
#include "features/redaction/redaction_context_menu.h"
#include "model/pd_annot.h"
#include "model/pd_annot_factory.h"
#include "model/props/property_names.h"
#include "types/redact/pd_redact.h"

namespace vidadi {

namespace {

CVXRedact* gInstance = nullptr;

constexpr Fixed kRedactLayer = Fixed::FromRaw(0x38000);  // 3.5

/// What a mark covers: its quads, or its rectangle when it has none.
std::vector<FixedQuad> CoveredBy(CPDAnnot& mark) {
  auto* redact = dynamic_cast<CPDRedact*>(&mark.impl());
  // An annotation whose implementation is not a redaction covers nothing, so it can't make a range
  // count as marked.
  if (redact == nullptr) return {};
  std::vector<FixedQuad> quads = redact->ReadQuads();
  if (!quads.empty()) return quads;
  CAgg rect;
  mark.GetProperty(property_names::gRect.Get(), rect);
  if (rect.GetKind() == kAggEmpty) return {};
  rect.ConvertTo(kAggFixedRect);
  if (rect.GetKind() == kAggFixedRect) quads.push_back(QuadOfRect(rect.AsFixedRect()));
  return quads;
}

/// What an enumeration of ranges asks of each: whether a mark of its page
/// covers it.
struct CoverQuestion {
  const CVXRedact::PageMarks* marks;
};

// One uncovered range is enough to make the whole list unmarked, because RangeListMarked turns a
// false from the enumeration into its own answer.
bool RangeCovered(std::int32_t page, PDTextRange range, void* data) {
  const CVXRedact::PageMarks& marks = *static_cast<CoverQuestion*>(data)->marks;
  const auto found = marks.find(page);
  if (found == marks.end()) return false;
  for (CPDAnnot* mark : found->second) {
    if (mark == nullptr) continue;
    for (const FixedQuad& quad : CoveredBy(*mark))
      if (gHost.coreTool->RangeIntersectsQuad(range, &quad)) return true;
  }
  return false;
}

}  // namespace

CVXRedact::CVXRedact() {
  CVXAnnotAnnotHandler::Register();
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddObserver(this);
  gInstance = this;
}

CVXRedact::~CVXRedact() {
  // Only the current instance clears the pointer, so destroying an older handler leaves a newer
  // one reachable.
  if (gInstance == this) gInstance = nullptr;
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveObserver(this);
}

CVXRedact* CVXRedact::Instance() { return gInstance; }

void CVXRedact::EnsureDocScanned(PDDoc doc) {
  if (doc == nullptr || scanned_.contains(doc)) return;
  // Nothing is recorded as scanned here; that happens in OnDocLoadEnd, once the factory reports
  // the load as finished.
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->LoadDocVidadi(doc);
}

// Without a scan, a document not yet scanned answers true, meaning it may have marks. Callers that
// need a definite answer pass scan as true, which can load the document's annotations first.
bool CVXRedact::DocHasMarks(PDDoc doc, bool scan) {
  if (doc == nullptr) return false;
  if (scan)
    EnsureDocScanned(doc);
  else if (!scanned_.contains(doc))
    return true;
  const auto found = marks_.find(doc);
  if (found == marks_.end()) return false;
  // Forget leaves emptied page lists in place, so the pages are checked for a remaining mark
  // rather than merely counted.
  return std::any_of(found->second.begin(), found->second.end(),
                     [](const auto& page) { return !page.second.empty(); });
}

const CVXRedact::PageMarks& CVXRedact::MarksOf(PDDoc doc) const {
  static const PageMarks kNone;
  const auto found = marks_.find(doc);
  return found == marks_.end() ? kNone : found->second;
}

bool CVXRedact::RangeListMarked(PDDoc doc, PDTextRangeList list) {
  if (doc == nullptr || list == nullptr) return false;
  EnsureDocScanned(doc);
  // The question points into marks_, or at the shared empty map, so the document's entry must stay
  // in place until the enumeration ends.
  CoverQuestion question{&MarksOf(doc)};
  for (; list != nullptr; list = gHost.coreTool->NextRangeList(list))
    if (!gHost.pdModel->EnumRangeList(list, &RangeCovered, &question)) return false;
  return true;
}

// A load that starts again makes the document unscanned until it ends, but marks already listed
// are kept; Add filters out repeats.
void CVXRedact::OnDocLoadBegin(PDDoc doc) {
  scanned_.erase(doc);
  marks_.try_emplace(doc);
}

void CVXRedact::OnDocLoadEnd(PDDoc doc) { scanned_.insert(doc); }

void CVXRedact::OnDocWillClose(PDDoc doc) {
  scanned_.erase(doc);
  marks_.erase(doc);
}

void CVXRedact::Add(CPDAnnot* annot) {
  if (annot == nullptr || annot->GetSubtype() != pdf_names::gRedact.Get()) return;
  std::vector<CPDAnnot*>& page = marks_[annot->GetDocument()][annot->GetPageIndex()];
  // The same mark can be reported more than once, and a second entry would survive Forget, which
  // erases just one.
  if (std::find(page.begin(), page.end(), annot) == page.end()) page.push_back(annot);
}

void CVXRedact::Remove(CPDAnnot* annot) {
  if (annot == nullptr || annot->GetSubtype() != pdf_names::gRedact.Get()) return;
  Forget(annot, marks_.find(annot->GetDocument()));
}

void CVXRedact::Forget(CPDAnnot* annot, std::map<PDDoc, PageMarks>::iterator doc) {
  if (doc == marks_.end()) return;
  // A mark may have been moved to another page after it arrived: look on
  // every page of its document, not only the one it names now.
  for (auto& [index, page] : doc->second) {
    const auto at = std::find(page.begin(), page.end(), annot);
    if (at == page.end()) continue;
    page.erase(at);
    return;
  }
}

void CVXRedact::OnWillDelete(CPDAnnot* annot) {
  // The mark is taken out while it can still be asked for its subtype and document, before the
  // shared handling runs.
  Remove(annot);
  CVXAnnotAnnotHandler::OnWillDelete(annot);
}

void CVXRedact::OnDestroyed(CPDAnnot* annot) {
  // The object is half gone: nothing of it may be asked, only its address
  // dropped wherever it is still listed.
  for (auto doc = marks_.begin(); doc != marks_.end(); ++doc) Forget(annot, doc);
}

void CVXRedact::GetTypeText(CPDAnnot&, CHostText& out) {
  out.LoadLocalizedString(IDS_ACCESS_LABEL_REDACT);
}

Fixed CVXRedact::GetLayer(PDAnnot annot, VXPageView pageView) {
  const Fixed shared = CVXAnnotAnnotHandler::GetLayer(annot, pageView);
  // A negative layer from the shared handler is passed on unchanged, and PtInAnnot relies on that
  // to refuse the hit.
  return shared.raw < 0 ? shared : kRedactLayer;
}

bool CVXRedact::PtInAnnot(VXPageView pageView, PDAnnot annot, double x, double y) {
  if ((gHost.pdModel->AnnotFlags(annot) & kPDAnnotReadOnly) != 0) return false;
  return GetLayer(annot, pageView).raw >= 0 &&
         CVXAnnotAnnotHandler::PtInAnnot(pageView, annot, x, y);
}

void CVXRedact::AddContextMenuItems(CPDAnnot& annot, bool popupMenu, VXPageView pageView,
                                    VerdMenu menu) {
  CVXAnnotAnnotHandler::AddContextMenuItems(annot, popupMenu, pageView, menu);
  // These items insert themselves at the top, so adding them after the shared ones puts the apply
  // command first.
  AddRedactionMenuItems(menu);
}

bool CVXRedact::AccessibleAction(CPDAnnot& annot, CHostText& text) {
  const bool open = gHost.verdViewUI->IsAnnotPopupOpen(annot.GetAnnotHandle());
  text.LoadLocalizedString(open ? IDS_ACCESS_ACTION_CLOSE_POPUP : IDS_ACCESS_ACTION_OPEN_POPUP);
  return true;
}

bool CVXRedact::AccessibleLabel(CPDAnnot& annot, CHostText& text) {
  GetTypeText(annot, text);
  return true;
}

}  // namespace vidadi
