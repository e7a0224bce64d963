// Placement of an annotation and its pop-up on the pages' lists.

#include <utility>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/text_string.h"
#include "core/warnings/warning_channel.h"
#include "model/impl/annot_keys.h"
#include "model/impl/pd_annot_impl.h"
#include "model/names/pd_annot_name_index.h"

namespace vidadi {

namespace keys = annot_keys;

namespace {

// The page box assumed when the annotation lies on no page: US Letter.
constexpr Fixed kLetterWidth = Fixed::FromInt(612);
constexpr Fixed kLetterHeight = Fixed::FromInt(792);

bool IsValidAnnot(PDAnnot annot) { return annot != nullptr && gHost.pdModel->AnnotIsValid(annot); }

bool (*gSideNotes)() = nullptr;

}  // namespace

/// Counts the implementation busy while it changes page lists itself.
class CPDAnnotImpl::StBusy {
 public:
  explicit StBusy(CPDAnnotImpl& impl) : impl_(impl) { ++impl_.busy_; }
  ~StBusy() { --impl_.busy_; }
  StBusy(const StBusy&) = delete;
  StBusy& operator=(const StBusy&) = delete;

 private:
  CPDAnnotImpl& impl_;
};

bool CPDAnnotImpl::AddToPageList(PDPage page, PDAnnot annot) {
  const std::int32_t index =
      // A page list the host cannot search gets the annotation appended, as a missing one would.
      Guarded(std::int32_t{-1}, WarnOnError("search the page's comments", ""),
              [&] { return gHost.pdModel->AnnotIndexOnPage(page, annot); });
  if (index >= 0) return false;
  gHost.pdModel->AddAnnot(page, kPDAnnotAppend, annot);
  return true;
}

void CPDAnnotImpl::SetPage(std::int32_t page) {
  // A new annotation lies on no page's list: nothing to find it on or take it off.
  const bool onNoList = std::exchange(onNoList_, false);
  if (!onNoList) {
    if (page >= 0 && GetPageIndex(page) == page) {
      EnsureHasName();
      return;
    }
    RemoveFromPages(page);
  }
  if (page < 0 || page >= gHost.pdModel->PageCount(doc_)) {
    onNoList_ = onNoList;
    return;
  }

  CPDAnnotNameIndex& names = CPDAnnotNameIndex::CreateInstance();
  CTextStringPtr name(TextString::Create(nullptr, kTextPDF));
  if (!names.GetName(annot_, name.get()) || names.IsNameUsed(doc_, page, name.get()))
    names.AssignUniqueName(page, annot_, nullptr);

  {
    ScopedPDPage host(gHost.pdModel->AcquirePage(doc_, page));
    // A page the host cannot give keeps the annotation off it; GetPageIndex then answers -1.
    Guarded(false, WarnOnError("put the comment on its page", ""), [&] {
      if (onNoList) gHost.pdModel->AddAnnot(host.get(), kPDAnnotAppend, annot_);
      if (onNoList || AddToPageList(host.get(), annot_))
        SetRotate(static_cast<std::int16_t>(gHost.pdModel->PageRotation(host.get())));
      gHost.zil->DictPut(GetObject(), keys::gP.Get(), gHost.pdModel->PageObject(host.get()));
      // A pop-up goes along; one is made only when the note is first shown.
      const PDAnnot popup = GetPopup(false);
      if (IsValidAnnot(popup)) AddToPageList(host.get(), popup);
      return true;
    });
  }
  NotifyReplyParent();
}

void CPDAnnotImpl::RemoveFromPage(std::int32_t page) {
  // Taking an annotation off a page that is gone leaves nothing to take off: that is the answer,
  // not a failure. A removal the host refuses is one, and raises: the comment stays on its page.
  ScopedPDPage host;
  if (CatchHostError([&] { host = ScopedPDPage(gHost.pdModel->AcquirePage(doc_, page)); }) != 0)
    return;
  const std::int32_t index = gHost.pdModel->AnnotIndexOnPage(host.get(), annot_);
  if (index >= 0) gHost.pdModel->RemoveAnnotAt(host.get(), index);
  const PDAnnot popup = GetPopup(false);
  if (IsValidAnnot(popup)) {
    const std::int32_t popupIndex = gHost.pdModel->AnnotIndexOnPage(host.get(), popup);
    if (popupIndex >= 0) gHost.pdModel->RemoveAnnotAt(host.get(), popupIndex);
  }
}

void CPDAnnotImpl::RemoveFromPages(std::int32_t page) {
  {
    const StBusy busy(*this);
    const std::int32_t current = GetPageIndex(-1);
    if (current >= 0) RemoveFromPage(current);
    if (page >= 0 && page != current) RemoveFromPage(page);
  }
  heldPage_ = -1;
  const ZilObj dict = GetObject();
  if (gHost.zil->DictHasKey(dict, keys::gP.Get())) gHost.zil->DictRemove(dict, keys::gP.Get());
}

std::int32_t CPDAnnotImpl::GetPageIndex(std::int32_t hint) {
  // A missing or null "P" reads as the null object, which is no page: one question, not three.
  std::int32_t answer =
      gHost.pdModel->PageNumberOfObject(gHost.zil->DictGet(GetObject(), keys::gP.Get()));
  if (answer >= 0) return answer;
  if (heldPage_ >= 0 && (hint < 0 || hint == heldPage_)) return heldPage_;
  if (hint < 0) return answer;
  if (heldPage_ >= 0) answer = heldPage_;
  // Documented: a page that cannot be read does not hold the annotation.
  return Guarded(answer, WarnOnError("find the comment's page", ""), [&] {
    ScopedPDPage host(gHost.pdModel->AcquirePage(doc_, hint));
    if (gHost.pdModel->AnnotIndexOnPage(host.get(), annot_) < 0) return answer;
    heldPage_ = hint;
    return hint;
  });
}

void CPDAnnotImpl::WriteHeldPage() {
  if (heldPage_ < 0 || heldPage_ >= gHost.pdModel->PageCount(doc_)) return;
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, keys::gP.Get())) {
    ScopedPDPage host(gHost.pdModel->AcquirePage(doc_, heldPage_));
    gHost.zil->DictPut(dict, keys::gP.Get(), gHost.pdModel->PageObject(host.get()));
  }
  heldPage_ = -1;
}

std::int32_t CPDAnnotImpl::FindPageHolding() {
  const std::int32_t pages =
      // A document whose pages cannot be counted holds the annotation on none (-1).
      Guarded(std::int32_t{0}, WarnOnError("count the document's pages", ""),
              [&] { return gHost.pdModel->PageCount(doc_); });
  for (std::int32_t page = 0; page < pages; ++page)
    if (GetPageIndex(page) == page) return page;
  return -1;
}

ScopedPDPage CPDAnnotImpl::AcquirePage() {
  const std::int32_t page = GetPageIndex(-1);
  if (page < 0) return ScopedPDPage();
  return ScopedPDPage(gHost.pdModel->AcquirePage(doc_, page));
}

void CPDAnnotImpl::EnsureHasName() { NameInMemoryOn(GetPageIndex(-1)); }

void CPDAnnotImpl::NameInMemoryOn(std::int32_t page) {
  // Only in memory: looking at a comment does not change the document. Its
  // first edit writes the name.
  CPDAnnotNameIndex::CreateInstance().NameInMemory(page, annot_);
}

void CPDAnnotImpl::SetSideNotesOption(bool (*sideNotes)()) { gSideNotes = sideNotes; }

void CPDAnnotImpl::MovePointToPageEdge(FixedPoint& point) {
  if (gSideNotes == nullptr || !gSideNotes()) return;
  ScopedPDPage page = AcquirePage();
  if (!page) {
    point.x = kLetterWidth;
    return;
  }
  FixedRect box{Fixed{}, kLetterHeight, kLetterWidth, Fixed{}};
  gHost.pdModel->GetPageBox(page.get(), &box);
  switch (gHost.pdModel->PageRotation(page.get())) {
    // The box's own edges: a page box need not start at the origin.
    case 180:
      point.x = box.left;
      break;
    case 270:
      point.y = box.bottom;
      break;
    case 90:
      point.y = box.top;
      break;
    default:
      point.x = box.right;
      break;
  }
}

}  // namespace vidadi
