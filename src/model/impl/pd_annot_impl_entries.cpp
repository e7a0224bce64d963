// The common annotation entries: rectangle and margins, rotation, opacity,
// flags, dates, intent, reference type and quadding.

#include "core/dates/local_time.h"
#include "core/geometry/geometry_conversions.h"
#include "core/host/host_tables.h"
#include "model/impl/annot_keys.h"
#include "model/impl/pd_annot_impl.h"

namespace vidadi {

namespace keys = annot_keys;

namespace {

// Reads and writes the common annotation entries through the typed key accessors. Where an entry
// has a default, getter and setter pass the same one, so an absent entry reads as the default and
// changing a value back to it removes the entry. Setters that alter the look compare with the
// current value before they mark the appearance dirty.
constexpr Fixed kFullOpacity = Fixed::FromInt(1);
// The pop-up never zooms or turns with the page.
constexpr std::uint32_t kPopupExtraFlags = kPDAnnotNoZoom | kPDAnnotNoRotate;
// "Q": 0 left, 1 centred, 2 right; anything else is read as left.
constexpr std::uint32_t kQuaddingCount = 3;

}  // namespace

void CPDAnnotImpl::GetRectAndRD(DoubleRect& out) {
  // Without a readable "Rect" the result is the zero rectangle, as GetRectKey clears it first. The
  // margins are taken off before Normalize, so they apply to the edges as stored.
  if (!GetRectKey(keys::gRect.Get(), out)) return;
  DoubleRect margins{};
  if (GetRectKey(keys::gRD.Get(), margins)) out.InsetByMargins(margins);
  out.Normalize();
}

void CPDAnnotImpl::GetInnerRect(FixedRect* out) {
  if (out == nullptr) return;
  DoubleRect inner{};
  GetRectAndRD(inner);
  *out = FixedRectFromDoubleRect(inner);
}

bool CPDAnnotImpl::SetRect(const DoubleRect& inner, const DoubleRect* outer) {
  DoubleRect in = inner;
  in.Normalize();
  DoubleRect out = outer != nullptr ? *outer : inner;
  out.Normalize();
  DoubleRect stored{};
  const bool present = GetRectKey(keys::gRect.Get(), stored);
  DoubleRect previous = stored;
  previous.Normalize();
  // The comparison uses the rectangle as stored, not its normalised copy: one stored with swapped
  // corners is rewritten even when it covers the same area.
  bool changed = SetRectKeyOver(keys::gRect.Get(), &out, present ? &stored : nullptr);
  // A plain move keeps the appearance; only a new width or height makes it stale.
  if (out.GetWidth() != previous.GetWidth() || out.GetHeight() != previous.GetHeight())
    SetAppearanceDirty();
  DoubleRect margins{};
  in.MarginsWithin(out, margins);
  const bool allMargins =
      margins.left != 0 && margins.bottom != 0 && margins.right != 0 && margins.top != 0;
  // `|=` still runs the margin update when the rectangle has already changed, where `||` would
  // skip it. With no outer rectangle both are equal, the margins are zero and "RD" is removed.
  changed |= SetRectKey(keys::gRD.Get(), allMargins ? &margins : nullptr);
  return changed;
}

std::int16_t CPDAnnotImpl::GetRotate() {
  return static_cast<std::int16_t>(GetIntKey(keys::gRotate.Get(), 0));
}

void CPDAnnotImpl::SetRotate(std::int16_t rotation) {
  if (rotation == GetRotate()) return;
  SetAppearanceDirty();
  SetIntKey(keys::gRotate.Get(), rotation, 0);
}

Fixed CPDAnnotImpl::GetOpacity() { return GetFixedKey(keys::gCA.Get(), kFullOpacity); }

bool CPDAnnotImpl::SetOpacity(Fixed opacity) {
  if (!SetFixedKey(keys::gCA.Get(), opacity, kFullOpacity)) return false;
  SetAppearanceDirty();
  return true;
}

std::uint32_t CPDAnnotImpl::GetFlags() {
  return static_cast<std::uint32_t>(GetIntKey(keys::gF.Get(), 0));
}

void CPDAnnotImpl::SetFlags(std::uint32_t flags) {
  SetIntKey(keys::gF.Get(), static_cast<std::int32_t>(flags), 0);
  // The pop-up gets the flags even when the annotation's own entry was unchanged.
  const PDAnnot popup = GetPopup(false);
  if (popup != nullptr && gHost.pdModel->AnnotIsValid(popup))
    gHost.pdModel->SetAnnotFlags(popup, flags | kPopupExtraFlags);
}

void CPDAnnotImpl::GetModDate(DateTimeRec& out) { GetDateKey(keys::gM.Get(), out); }

bool CPDAnnotImpl::SetModDate(const DateTimeRec* date) {
  DateTimeRec now{};
  // A null date is filled in here, so SetDateKey never sees null, which would remove the entry.
  if (date == nullptr) DateTimeFromSeconds(now, 0);
  return SetDateKey(keys::gM.Get(), date != nullptr ? date : &now);
}

void CPDAnnotImpl::GetCreationDate(DateTimeRec& out) { GetDateKey(keys::gCreationDate.Get(), out); }

bool CPDAnnotImpl::SetCreationDate(const DateTimeRec* date) {
  DateTimeRec now{};
  if (date == nullptr) DateTimeFromSeconds(now, 0);
  return SetDateKey(keys::gCreationDate.Get(), date != nullptr ? date : &now);
}

SXAtom CPDAnnotImpl::GetIntent() {
  const SXAtom intent = GetNameKey(keys::gIT.Get(), kNullAtom);
  return intent != kNullAtom ? intent : gHost.pdModel->VidadIubtype(annot_);
}

bool CPDAnnotImpl::SetIntent(SXAtom intent) {
  static CachedAtom emptyName("");
  const SXAtom subtype = gHost.pdModel->VidadIubtype(annot_);
  // The null atom stands for the subtype, which is also the default, so a different "IT" is
  // removed and GetIntent then answers the subtype.
  if (intent == kNullAtom || intent == emptyName.Get()) intent = subtype;
  return SetNameKey(keys::gIT.Get(), intent, subtype);
}

SXAtom CPDAnnotImpl::GetRefType() { return GetNameKey(keys::gRT.Get(), keys::gR.Get()); }

bool CPDAnnotImpl::SetRefType(SXAtom refType) {
  return SetNameKey(keys::gRT.Get(), refType, keys::gR.Get());
}

std::int32_t CPDAnnotImpl::GetQuadding() { return GetIntKey(keys::gQ.Get(), 0); }

void CPDAnnotImpl::SetQuadding(std::int32_t quadding) {
  if (quadding == GetQuadding()) return;
  // The unsigned cast lets one test catch negatives too: -1 becomes 4294967295 and falls back to
  // 0, as 3 does.
  if (static_cast<std::uint32_t>(quadding) >= kQuaddingCount) quadding = 0;
  SetIntKey(keys::gQ.Get(), quadding, 0);
  SetAppearanceDirty();
}

}  // namespace vidadi
