// The pop-up annotation that shows a comment's text.

#include <algorithm>
#include <cstdlib>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "model/impl/annot_keys.h"
#include "model/impl/pd_annot_impl.h"

namespace vidadi {

namespace keys = annot_keys;

namespace {

constexpr std::uint32_t kNeedsSaveMask = kPDDocNeedsSave;
// A new pop-up: 180 by 120 below and to the right of its anchor.
constexpr Fixed kPopupWidth = Fixed::FromInt(180);
constexpr Fixed kPopupHeight = Fixed::FromInt(120);
// A pop-up rectangle reset without a usable size: 180 by 180.
constexpr Fixed kResetPopupSize = Fixed::FromInt(180);
constexpr std::int32_t kPopupEntryCount = 6;
constexpr std::uint32_t kPopupFlags = kPDAnnotNoZoom | kPDAnnotNoRotate | kPDAnnotPrint;

/// A "Popup" entry names a pop-up only when it is a pop-up annotation other
/// than the comment itself; other programs write numbers, strings or the
/// comment's own dictionary there.
bool IsPopupOf(ZilObj entry, ZilObj dict) {
  if (gHost.zil->ObjectType(entry) != kZilDict) return false;
  if (gHost.zil->CompareObjects(entry, dict) == 0) return false;
  const ZilObj subtype = gHost.zil->DictGet(entry, keys::gSubtype.Get());
  return gHost.zil->ObjectType(subtype) == kZilName &&
         gHost.zil->NameValue(subtype) == keys::gPopup.Get();
}

/// A rectangle's number: whole ones as integers.
ZilObj RectNumber(ZilDoc doc, Fixed value) {
  if (value.raw % Fixed::kOne == 0)
    return gHost.zil->NewInteger(doc, false, value.raw / Fixed::kOne);
  return gHost.zil->NewFixed(doc, false, value);
}

/// `place` (top above bottom) moved as little as it takes to lie on the
/// page box, as far as it fits: a pop-up below the page's foot cannot be
/// opened there. One that starts at or past the right edge (beside the
/// page, where side notes go) keeps its side.
FixedRect KeptOnPage(FixedRect place, const FixedRect& box) {
  const Fixed boxTop = std::max(box.top, box.bottom), boxBottom = std::min(box.top, box.bottom);
  const Fixed boxLeft = std::min(box.left, box.right), boxRight = std::max(box.left, box.right);
  if (place.bottom < boxBottom) {
    const Fixed up = boxBottom - place.bottom;
    place.bottom = place.bottom + up;
    place.top = place.top + up;
  }
  if (place.top > boxTop) {
    const Fixed down = place.top - std::max(boxTop, place.bottom);
    place.top = place.top - down;
    place.bottom = place.bottom - down;
  }
  if (place.left < boxRight && place.right > boxRight) {
    const Fixed left = std::min(place.right - boxRight, place.left - boxLeft);
    if (left.raw > 0) {
      place.left = place.left - left;
      place.right = place.right - left;
    }
  }
  return place;
}

}  // namespace

FixedRect CPDAnnotImpl::PopupPlaceOnPage(const FixedRect& place) {
  ScopedPDPage page = AcquirePage();
  if (!page) return place;
  FixedRect box{};
  // A page whose box cannot be read keeps the place as it was asked for.
  if (WarnOfHostError("read the page's box", "",
                      [&] { gHost.pdModel->GetPageBox(page.get(), &box); }) != 0)
    return place;
  return KeptOnPage(place, box);
}

PDAnnot CPDAnnotImpl::GetPopup(bool create) {
  const StDocFlagsSaver keep(doc_, kNeedsSaveMask);
  const ZilObj dict = GetObject();
  const ZilObj entry = gHost.zil->DictGet(dict, keys::gPopup.Get());
  if (IsPopupOf(entry, dict)) return gHost.pdModel->AnnotFromObject(entry);
  // A missing or unusable entry: a new pop-up takes its place when one is wanted.
  if (!create || !gHost.zil->IsIndirect(dict)) return nullptr;
  FixedRect inner{};
  GetInnerRect(&inner);
  FixedPoint anchor{inner.left, inner.top};
  // The pop-up goes to the corner of the rectangle when a subtype's anchor cannot be read.
  Guarded(false, WarnOnError("read the comment's pop-up anchor", ""), [&] {
    GetPopupAnchor(anchor, false);
    return true;
  });
  return MakePopup(
      PopupPlaceOnPage({anchor.x, anchor.y, anchor.x + kPopupWidth, anchor.y - kPopupHeight}));
}

PDAnnot CPDAnnotImpl::MakePopup(const FixedRect& place) {
  const StDocFlagsSaver keep(doc_, kNeedsSaveMask);
  const ZilObj dict = GetObject();
  const ZilDoc zdoc = GetZilDoc();
  const ZilObj popup = gHost.zil->NewDict(zdoc, true, kPopupEntryCount);
  gHost.zil->DictPut(popup, keys::gType.Get(), gHost.zil->NewName(zdoc, false, keys::gAnnot.Get()));
  gHost.zil->DictPut(popup, keys::gSubtype.Get(),
                     gHost.zil->NewName(zdoc, false, keys::gPopup.Get()));
  gHost.zil->DictPut(popup, keys::gOpen.Get(), gHost.zil->NewBool(zdoc, false, false));
  gHost.zil->DictPut(popup, keys::gF.Get(), gHost.zil->NewInteger(zdoc, false, kPopupFlags));
  gHost.zil->DictPut(popup, keys::gParent.Get(), dict);
  gHost.zil->DictPut(dict, keys::gPopup.Get(), popup);
  // Written as the host writes a rectangle, without telling of a change: the
  // pop-up is new.
  const ZilObj rect = gHost.zil->NewArray(zdoc, false, 4);
  const Fixed corners[] = {std::min(place.left, place.right), std::min(place.top, place.bottom),
                           std::max(place.left, place.right), std::max(place.top, place.bottom)};
  for (std::int32_t i = 0; i < 4; ++i) gHost.zil->ArrayPut(rect, i, RectNumber(zdoc, corners[i]));
  gHost.zil->DictPut(popup, keys::gRect.Get(), rect);
  gHost.zil->DestroyObject(rect);  // the pop-up keeps it
  const PDAnnot handle = gHost.pdModel->AnnotFromObject(popup);
  if (ScopedPDPage page = AcquirePage())
    gHost.pdModel->AddAnnot(page.get(), kPDAnnotAppend, handle);
  return handle;
}

void CPDAnnotImpl::RemovePopup() {
  const PDAnnot popup = GetPopup(false);
  if (popup == nullptr) return;
  const StDocFlagsSaver keep(doc_, kNeedsSaveMask);
  if (ScopedPDPage page = AcquirePage()) {
    const std::int32_t index = gHost.pdModel->AnnotIndexOnPage(page.get(), popup);
    if (index >= 0) gHost.pdModel->RemoveAnnotAt(page.get(), index);
  }
  gHost.zil->DictRemove(GetObject(), keys::gPopup.Get());
}

bool CPDAnnotImpl::IsPopupOpen() {
  // A comment without a pop-up shows none: asking does not make one.
  const PDAnnot popup = GetPopup(false);
  return popup != nullptr && gHost.pdModel->AnnotIsOpen(popup);
}

void CPDAnnotImpl::SetPopupOpen(bool open) {
  if (IsPopupOpen() == open) return;
  const PDAnnot popup = GetPopup(true);
  if (popup == nullptr || !gHost.pdModel->AnnotIsValid(popup)) return;
  // A pop-up written without a rectangle opens at the place a new one would.
  FixedRect rect{};
  // A pop-up written without a rectangle (other programs write them) is no failure: it opens at the
  // place a new one would.
  if (open && CatchHostError([&] { gHost.pdModel->GetAnnotRect(popup, &rect); }) != 0)
    ResetPopupPosition();
  const ZilObj dict = gHost.pdModel->AnnotObject(popup);
  if (const ZilObj entry = gHost.zil->DictGet(dict, keys::gF.Get());
      gHost.zil->ObjectType(entry) == kZilInteger) {
    const auto flags = static_cast<std::uint32_t>(gHost.zil->IntegerValue(entry));
    gHost.zil->DictPut(dict, keys::gF.Get(),
                       gHost.zil->NewInteger(GetZilDoc(), false, flags & ~kPDAnnotHidden));
  }
  gHost.pdModel->SetAnnotOpen(popup, open);
}

void CPDAnnotImpl::ResetPopupPosition() {
  const PDAnnot popup = GetPopup(false);
  const bool present = popup != nullptr && gHost.pdModel->AnnotIsValid(popup);
  Fixed width{}, height{};
  FixedRect rect{};
  // A pop-up without a rectangle (other programs write them) is no failure: it gets the size of a
  // new one.
  if (present && CatchHostError([&] { gHost.pdModel->GetAnnotRect(popup, &rect); }) == 0) {
    width = Fixed::FromRaw(std::abs((rect.right - rect.left).raw));
    height = Fixed::FromRaw(std::abs((rect.top - rect.bottom).raw));
  }
  if (width.raw <= 0) width = height = kResetPopupSize;
  FixedPoint anchor{};
  GetPopupAnchor(anchor, false);
  const FixedRect moved =
      PopupPlaceOnPage({anchor.x, anchor.y, anchor.x + width, anchor.y - height});
  // The comment's flags are written again first, which brings an existing
  // pop-up's in line; a comment without one gets it made in its place at once.
  SetFlags(GetFlags());
  if (present) {
    const StDocFlagsSaver keep(doc_, kNeedsSaveMask);
    gHost.pdModel->SetAnnotRect(popup, &moved);
  } else if (gHost.zil->IsIndirect(GetObject())) {
    MakePopup(moved);
  }
}

void CPDAnnotImpl::GetPopupAnchor(FixedPoint& out, bool contained) {
  FixedRect inner{};
  GetInnerRect(&inner);
  out = {inner.right, inner.top};
  if (!contained) MovePointToPageEdge(out);
}

}  // namespace vidadi
