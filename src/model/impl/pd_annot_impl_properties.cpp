// The script-facing properties common to every annotation, read and written
// as PDF keys and flag bits.

#include <algorithm>
#include <array>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/geometry/doc_flags_saver.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "model/impl/pd_annot_impl.h"
#include "model/names/pd_annot_name_index.h"
#include "model/props/property_names.h"

namespace vidadi {

namespace names = property_names;

namespace {

constexpr std::uint32_t kNeedsSaveMask = kPDDocNeedsSave;
// "F" bits edited by the boolean properties, in the order they are read.
struct FlagProperty {
  CachedAtom& name;
  std::uint32_t bit;
};
// "lockContents" and "toggleNoView" are bits 10 and 9 of "F" in the PDF
// standard's numbering.
constexpr std::uint32_t kToggleNoViewBit = 1u << 8;
constexpr std::uint32_t kLockedContentsBit = 1u << 9;

std::array<FlagProperty, 7>& FlagProperties() {
  static std::array<FlagProperty, 7> flags{{
      {names::gHidden, kPDAnnotHidden},
      {names::gPrint, kPDAnnotPrint},
      {names::gNoView, kPDAnnotNoView},
      {names::gReadOnly, kPDAnnotReadOnly},
      {names::gLock, kPDAnnotLocked},
      {names::gToggleNoView, kToggleNoViewBit},
      {names::gLockContents, kLockedContentsBit},
  }};
  return flags;
}

/// Which value a property reads into or writes from: the aggregate itself
/// for one key, its entry for all keys, or none.
class Selector {
 public:
  Selector(CAgg* props, SXAtom key) : props_(props), key_(key) {}

  CAgg* ForGet(CachedAtom& name, bool onlyExisting) const {
    if (props_ == nullptr) return nullptr;
    if (key_ != CPDAnnotImpl::kAllKeys) return key_ == name.Get() ? props_ : nullptr;
    if (onlyExisting && !props_->HasEntryByAtom(name.Get())) return nullptr;
    return &props_->EntryByAtom(name.Get());
  }
  CAgg* ForSet(CachedAtom& name) const {
    if (props_ == nullptr) return nullptr;
    if (key_ != CPDAnnotImpl::kAllKeys) return key_ == name.Get() ? props_ : nullptr;
    if (!props_->HasEntryByAtom(name.Get())) return nullptr;
    CAgg& entry = props_->EntryByAtom(name.Get());
    return entry.GetKind() == kAggEmpty ? nullptr : &entry;
  }

 private:
  CAgg* props_;
  SXAtom key_;
};

double ToDouble(Fixed value) { return gHost.support->FixedToFloat(value); }
Fixed ToFixed(double value) { return gHost.support->FloatToFixed(static_cast<float>(value)); }

CAgg TextValue(const CTextStringPtr& text) { return CAgg(text.get()); }

CTextStringPtr NewText() { return CTextStringPtr(TextString::Create(nullptr, kTextPDF)); }

}  // namespace

void CPDAnnotImpl::GetProperties(CAgg* props, SXAtom key, bool onlyExisting) {
  if (props != nullptr && key == kAllKeys) props->AsAtomDict();
  const Selector select(props, key);
  const auto want = [&](CachedAtom& name) { return select.ForGet(name, onlyExisting); };

  CAgg* popupOpen = want(names::gPopupOpen);
  CAgg* popupRect = want(names::gPopupRect);
  if (popupOpen != nullptr || popupRect != nullptr) {
    // Reading makes no pop-up: one without reads as closed and has no place.
    const PDAnnot popup = GetPopup(false);
    if (popupOpen != nullptr) *popupOpen = CAgg(false);
    if (popup != nullptr && gHost.pdModel->AnnotIsValid(popup)) {
      if (popupOpen != nullptr) *popupOpen = CAgg(IsPopupOpen());
      // Other programs write pop-ups without a rectangle: such a pop-up has no place.
      FixedRect rect{};
      if (popupRect != nullptr &&
          // Other programs write pop-ups without a rectangle: such a pop-up has no place, which is
          // no failure.
          CatchHostError([&] { gHost.pdModel->GetAnnotRect(popup, &rect); }) == 0)
        *popupRect = CAgg(rect);
    }
  }
  if (CAgg* out = want(names::gSeqNum)) {
    std::int32_t number = -1;
    if (ScopedPDPage page = AcquirePage())
      number = gHost.pdModel->VidadIeqNumber(page.get(), annot_);
    *out = CAgg(number);
  }
  if (CAgg* out = want(names::gRotate)) *out = CAgg(std::int32_t{GetRotate()});

  CAgg* style = want(names::gStyle);
  CAgg* width = want(names::gWidth);
  CAgg* dash = want(names::gDash);
  if (style != nullptr || width != nullptr || dash != nullptr) {
    BorderStyleRec border{};
    GetBorderStyle(border);
    if (style != nullptr) *style = CAgg(border.style);
    if (width != nullptr) *width = CAgg(ToDouble(border.width));
    if (dash != nullptr) {
      dash->Clear();
      CAggArray& lengths = dash->AsArray();
      lengths.Resize(static_cast<std::size_t>(border.dashCount));
      for (std::int32_t i = 0; i < border.dashCount; ++i)
        lengths[static_cast<std::size_t>(i)] = CAgg(ToDouble(border.dash[i]));
    }
  }
  if (CAgg* out = want(names::gModDate)) {
    DateTimeRec date{};
    GetModDate(date);
    *out = CAgg(date);
  }
  if (CAgg* out = want(names::gCreationDate)) {
    DateTimeRec date{};
    GetCreationDate(date);
    *out = CAgg(date);
  }
  if (CAgg* out = want(names::gStrokeColor)) {
    ColorValue color{};
    GetStrokeColor(color);
    *out = CAgg(color);
  }
  if (CAgg* out = want(names::gOpacity)) *out = CAgg(ToDouble(GetOpacity()));
  if (CAgg* out = want(names::gRect)) {
    DoubleRect rect{};
    GetRectAndRD(rect);
    *out = CAgg(rect);
  }
  if (CAgg* out = want(names::gContents)) {
    CTextStringPtr text = NewText();
    GetContents(text.get());
    *out = TextValue(text);
  }
  if (CAgg* out = want(names::gRichContents)) GetRichContents(*out);
  if (CAgg* out = want(names::gAuthor)) {
    CTextStringPtr text = NewText();
    GetAuthor(text.get());
    *out = TextValue(text);
  }
  if (CAgg* out = want(names::gName)) {
    CTextStringPtr text = NewText();
    CPDAnnotNameIndex::CreateInstance().GetName(annot_, text.get());
    *out = TextValue(text);
  }
  if (CAgg* out = want(names::gPage)) *out = CAgg(GetPageIndex(-1));

  std::uint32_t flags = 0;
  bool flagsRead = false;
  for (FlagProperty& flag : FlagProperties()) {
    CAgg* out = want(flag.name);
    if (out == nullptr) continue;
    if (!flagsRead) flags = GetFlags();
    flagsRead = true;
    *out = CAgg((flags & flag.bit) != 0);
  }
  if (CAgg* out = want(names::gInReplyTo)) {
    CTextStringPtr text = NewText();
    GetInReplyTo(text.get());
    *out = TextValue(text);
  }
  if (CAgg* out = want(names::gRefType)) *out = CAgg(GetRefType());
  if (CAgg* out = want(names::gSubject)) {
    CTextStringPtr text = NewText();
    GetSubject(text.get());
    *out = TextValue(text);
  }
  CAgg* effectStyle = want(names::gBorderEffectStyle);
  CAgg* effectIntensity = want(names::gBorderEffectIntensity);
  if (effectStyle != nullptr || effectIntensity != nullptr) {
    BorderEffectRec effect{};
    GetBorderEffect(effect);
    if (effectStyle != nullptr) *effectStyle = CAgg(effect.style);
    if (effectIntensity != nullptr) *effectIntensity = CAgg(ToDouble(effect.intensity));
  }
  if (CAgg* out = want(names::gIntent)) *out = CAgg(GetIntent());
  if (CAgg* out = want(names::gExData)) GetExData(*out);
}

void CPDAnnotImpl::SetProperties(CAgg* props, SXAtom key) {
  const Selector select(props, key);
  const auto given = [&](CachedAtom& name) { return select.ForSet(name); };

  if (CAgg* in = given(names::gIntent)) SetIntent(in->AsAtom());
  if (CAgg* in = given(names::gStrokeColor)) SetStrokeColor(in->AsColor());
  if (CAgg* in = given(names::gOpacity)) SetOpacity(ToFixed(in->AsDouble()));

  CAgg* style = given(names::gStyle);
  CAgg* width = given(names::gWidth);
  CAgg* dash = given(names::gDash);
  if (style != nullptr || width != nullptr || dash != nullptr) {
    BorderStyleRec border{};
    GetBorderStyle(border);
    if (style != nullptr) border.style = style->AsAtom();
    if (width != nullptr) border.width = ToFixed(width->AsDouble());
    if (dash != nullptr) {
      CAggArray& lengths = dash->ConvertElementsTo(kAggDouble);
      if (lengths.size() <= static_cast<std::size_t>(kMaxDashCount)) {
        border.dashCount = static_cast<std::int32_t>(lengths.size());
        for (std::size_t i = 0; i < lengths.size(); ++i)
          border.dash[i] = ToFixed(lengths[i].AsDouble());
      }
    }
    SetBorderStyle(&border);
  }
  if (CAgg* in = given(names::gContents)) SetContents(in->AsTextString());
  if (CAgg* in = given(names::gRichContents)) SetRichContents(CAgg(*in));
  if (CAgg* in = given(names::gAuthor)) SetAuthor(in->AsTextString());
  if (CAgg* in = given(names::gPage)) SetPage(in->AsInt());
  if (CAgg* in = given(names::gRotate)) SetRotate(static_cast<std::int16_t>(in->AsInt()));
  if (CAgg* in = given(names::gRect)) SetRect(in->AsDoubleRect(), nullptr);
  if (CAgg* in = given(names::gName)) {
    const TextString* name = in->AsTextString();
    if (!TextString::IsEmpty(name))
      CPDAnnotNameIndex::CreateInstance().SetName(GetPageIndex(-1), annot_, name);
  }

  // Every call rewrites the flags, which also brings the pop-up's in line.
  std::uint32_t flags = GetFlags();
  for (const FlagProperty& flag : FlagProperties()) {
    CAgg* in = given(flag.name);
    if (in == nullptr) continue;
    flags = in->AsBool() ? (flags | flag.bit) : (flags & ~flag.bit);
  }
  SetFlags(flags);

  if (CAgg* in = given(names::gSubject)) SetSubject(in->AsTextString());

  CAgg* effectStyle = given(names::gBorderEffectStyle);
  CAgg* effectIntensity = given(names::gBorderEffectIntensity);
  if (effectStyle != nullptr || effectIntensity != nullptr) {
    BorderEffectRec effect{};
    GetBorderEffect(effect);
    if (effectStyle != nullptr) effect.style = effectStyle->AsAtom();
    if (effectIntensity != nullptr) effect.intensity = ToFixed(effectIntensity->AsDouble());
    SetBorderEffect(effect);
  }

  // A missing pop-up is made only to be opened or given a place: setting
  // anything else is no reason for a comment to have one.
  CAgg* open = given(names::gPopupOpen);
  CAgg* place = given(names::gPopupRect);
  const PDAnnot popup = GetPopup(place != nullptr || (open != nullptr && open->AsBool()));
  if (popup != nullptr && gHost.pdModel->AnnotIsValid(popup)) {
    const StDocFlagsSaver keep(doc_, kNeedsSaveMask);
    if (open != nullptr) SetPopupOpen(open->AsBool());
    if (place != nullptr) gHost.pdModel->SetAnnotRect(popup, &place->AsFixedRect());
  }

  if (CAgg* in = given(names::gModDate)) SetModDate(&in->AsDateTime());
  if (CAgg* in = given(names::gCreationDate)) SetCreationDate(&in->AsDateTime());
  if (CAgg* in = given(names::gInReplyTo)) SetInReplyTo(in->AsTextString());
  if (CAgg* in = given(names::gRefType)) SetRefType(in->AsAtom());
  if (CAgg* in = given(names::gExData)) SetExData(*in);
}

}  // namespace vidadi
