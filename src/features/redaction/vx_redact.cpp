#include "vx_redact.h"

#include <algorithm>

#include "host_tables.h"
#include "host_text.h"
#include "pd_annot.h"
#include "pd_annot_factory.h"
#include "redaction_context_menu.h"

namespace vidadi {

namespace {

CVXRedact* gInstance = nullptr;

constexpr Fixed kRedactLayer = Fixed::FromRaw(0x38000);  // 3.5

}  // namespace

CVXRedact::CVXRedact() {
  CVXAnnotAnnotHandler::Register();
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->AddObserver(this);
  gInstance = this;
}

CVXRedact::~CVXRedact() {
  if (gInstance == this) gInstance = nullptr;
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->RemoveObserver(this);
}

CVXRedact* CVXRedact::Instance() { return gInstance; }

void CVXRedact::EnsureDocScanned(PDDoc doc) {
  if (doc == nullptr || scanned_.contains(doc)) return;
  if (CPDAnnotFactory* factory = AnnotFactory()) factory->LoadDocVidadi(doc);
}

bool CVXRedact::DocHasMarks(PDDoc doc, bool scan) {
  if (doc == nullptr) return false;
  if (scan)
    EnsureDocScanned(doc);
  else if (!scanned_.contains(doc))
    return true;
  const auto found = marks_.find(doc);
  if (found == marks_.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(),
                     [](const auto& page) { return !page.second.empty(); });
}

const CVXRedact::PageMarks& CVXRedact::MarksOf(PDDoc doc) const {
  static const PageMarks kNone;
  const auto found = marks_.find(doc);
  return found == marks_.end() ? kNone : found->second;
}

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
  if (annot == nullptr || annot->GetSubtype() != redact_.Get()) return;
  std::vector<CPDAnnot*>& page = marks_[annot->GetDocument()][annot->GetPageIndex()];
  if (std::find(page.begin(), page.end(), annot) == page.end()) page.push_back(annot);
}

void CVXRedact::Remove(CPDAnnot* annot) {
  if (annot == nullptr || annot->GetSubtype() != redact_.Get()) return;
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
