// Border style ("BS", or the legacy "Border" array) and border effect ("BE").

#include <algorithm>

#include "core/host/host_tables.h"
#include "model/impl/annot_keys.h"
#include "model/impl/pd_annot_impl.h"

namespace vidadi {

namespace keys = annot_keys;

namespace {

// The width read when no entry gives one, and therefore the width that SetBorderStyle leaves
// unwritten.
constexpr Fixed kDefaultWidth = Fixed::FromInt(1);
// The one dash a legacy "Border" with a dash array stands for, and the dash
// "BS" leaves unwritten because readers assume it.
constexpr Fixed kDefaultDash = Fixed::FromInt(3);
// "Border" is [h-radius v-radius width dash-array]: a fourth element dashes.
constexpr std::int32_t kBorderWidthIndex = 2;
constexpr std::int32_t kBorderDashedCount = 4;
constexpr std::int32_t kBorderStyleEntries = 4;
constexpr std::int32_t kBorderEffectEntries = 4;

bool IsDict(ZilObj obj) { return gHost.zil->ObjectType(obj) == kZilDict; }

// Entries of the wrong type, as other programs write them, read as absent.
Fixed NumberOr(ZilObj obj, Fixed fallback) {
  // Both number types count, so a width stored as 2 or as 2.0 reads the same.
  const std::int32_t type = gHost.zil->ObjectType(obj);
  return type == kZilInteger || type == kZilFixed ? gHost.zil->FixedValueOf(obj) : fallback;
}

SXAtom NameOr(ZilObj obj, SXAtom fallback) {
  return gHost.zil->ObjectType(obj) == kZilName ? gHost.zil->NameValue(obj) : fallback;
}

}  // namespace

// Starts from a solid border of width 1 without dashes and overrides only what can be read. "BS"
// wins as soon as the key is present: when its value is not a dictionary the defaults stand, and
// "Border" is not consulted.
void CPDAnnotImpl::GetBorderStyle(BorderStyleRec& out) {
  out = BorderStyleRec{};
  out.style = keys::gSolid.Get();
  out.width = kDefaultWidth;
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, keys::gBS.Get())) {
    if (!gHost.zil->DictHasKey(dict, keys::gBorder.Get())) return;
    const ZilObj border = gHost.zil->DictGet(dict, keys::gBorder.Get());
    if (gHost.zil->ObjectType(border) != kZilArray) return;
    const std::int32_t count = gHost.zil->ElementCount(border);
    // [0 0 2] reads as solid with width 2; a fourth element makes the same border dashed with the
    // single dash 3.
    if (count > kBorderWidthIndex)
      out.width = NumberOr(gHost.zil->ArrayGet(border, kBorderWidthIndex), out.width);
    if (count >= kBorderDashedCount) {
      out.style = keys::gDashed.Get();
      out.dash[0] = kDefaultDash;
      out.dashCount = 1;
    }
    return;
  }
  const ZilObj bs = gHost.zil->DictGet(dict, keys::gBS.Get());
  if (!IsDict(bs)) return;
  out.style = NameOr(gHost.zil->DictGet(bs, keys::gS.Get()), out.style);
  out.width = NumberOr(gHost.zil->DictGet(bs, keys::gW.Get()), out.width);
  // Other styles leave the dashes zero even when "D" is present, so a stray array does not make
  // two equal borders compare as different.
  if (out.style != keys::gDashed.Get()) return;
  if (gHost.zil->DictHasKey(bs, keys::gD.Get())) {
    const ZilObj dash = gHost.zil->DictGet(bs, keys::gD.Get());
    if (gHost.zil->ObjectType(dash) == kZilArray) {
      // The record holds ten lengths, so later ones are dropped. An element that is not a number
      // reads as 3: [4 /X] gives 4 and 3.
      out.dashCount = std::min(gHost.zil->ElementCount(dash), kMaxDashCount);
      for (std::int32_t i = 0; i < out.dashCount; ++i)
        out.dash[i] = NumberOr(gHost.zil->ArrayGet(dash, i), kDefaultDash);
    }
  }
  // A dashed border without lengths has the PDF's default dash, [3].
  if (out.dashCount == 0) {
    // Reached when "D" is missing, is not an array or is empty.
    out.dash[0] = kDefaultDash;
    out.dashCount = 1;
  }
}

// Writes only what differs from the defaults GetBorderStyle fills in, so that reading the entry
// back gives the same border.
void CPDAnnotImpl::SetBorderStyle(const BorderStyleRec* style) {
  BorderStyleRec current{};
  GetBorderStyle(current);
  // An unchanged style causes no notification and no dirty appearance. Null always goes on to the
  // removal, since the defaults read here do not tell whether an entry exists.
  if (style != nullptr && current == *style) return;
  SetAppearanceDirty();
  const ZilObj dict = GetObject();
  gHost.pdModel->NotifyAnnotWillChange(annot_, keys::gBS.Get());
  // The legacy entry has to go even when "BS" is removed as well; left behind, GetBorderStyle
  // would fall back to it and the old border would return.
  if (gHost.zil->DictHasKey(dict, keys::gBorder.Get()))
    gHost.zil->DictRemove(dict, keys::gBorder.Get());
  // A solid border of width 1 is what an annotation without either entry reads as, so it needs no
  // dictionary.
  if (style == nullptr || (style->width == kDefaultWidth && style->style == keys::gSolid.Get())) {
    if (gHost.zil->DictHasKey(dict, keys::gBS.Get())) gHost.zil->DictRemove(dict, keys::gBS.Get());
  } else {
    const ZilDoc zdoc = GetZilDoc();
    const ZilObj bs = gHost.zil->NewDict(zdoc, true, kBorderStyleEntries);
    // Each default is left out on its own: solid with width 2 stores only "W", and dashed with
    // width 1 and the dash 3 stores only "S".
    if (style->style != keys::gSolid.Get())
      gHost.zil->DictPut(bs, keys::gS.Get(), gHost.zil->NewName(zdoc, false, style->style));
    if (style->width != kDefaultWidth)
      gHost.zil->DictPut(bs, keys::gW.Get(),
                         gHost.zil->NewReal(zdoc, false, style->width.ToDouble()));
    // No lengths and the single length 3 both read back as [3], so neither is written; [3 2] is.
    const bool defaultDash =
        style->dashCount <= 0 || (style->dashCount == 1 && style->dash[0] == kDefaultDash);
    if (style->style == keys::gDashed.Get() && !defaultDash) {
      // Holds a larger count to the ten entries the record has, so the loop cannot read past its
      // array.
      const std::int32_t count = std::clamp(style->dashCount, 0, kMaxDashCount);
      const ZilObj dash = gHost.zil->NewArray(zdoc, false, count);
      for (std::int32_t i = 0; i < count; ++i)
        gHost.zil->ArrayPut(dash, i, gHost.zil->NewReal(zdoc, false, style->dash[i].ToDouble()));
      gHost.zil->DictPut(bs, keys::gD.Get(), dash);
    }
    // Attached only once it is filled, so the annotation does not hold a half-written style.
    gHost.zil->DictPut(dict, keys::gBS.Get(), bs);
  }
  gHost.pdModel->NotifyAnnotDidChange(annot_, keys::gBS.Get(), 0);
}

// A missing or unreadable "BE" reads as style "S" with intensity 0, the same pair that
// SetBorderEffect stores as no entry at all.
void CPDAnnotImpl::GetBorderEffect(BorderEffectRec& out) {
  out = BorderEffectRec{keys::gSolid.Get(), Fixed{}};
  const ZilObj dict = GetObject();
  if (!gHost.zil->DictHasKey(dict, keys::gBE.Get())) return;
  const ZilObj be = gHost.zil->DictGet(dict, keys::gBE.Get());
  if (!IsDict(be)) return;
  out.style = NameOr(gHost.zil->DictGet(be, keys::gS.Get()), out.style);
  out.intensity = NumberOr(gHost.zil->DictGet(be, keys::gI.Get()), out.intensity);
}

void CPDAnnotImpl::SetBorderEffect(const BorderEffectRec& effect) {
  BorderEffectRec current{};
  GetBorderEffect(current);
  // Compares with the effect as read, so setting "S" with intensity 0 on an annotation without
  // "BE" changes nothing and notifies nobody.
  if (current == effect) return;
  SetAppearanceDirty();
  const ZilObj dict = GetObject();
  gHost.pdModel->NotifyAnnotWillChange(annot_, keys::gBE.Get());
  if (effect.style == keys::gSolid.Get() && effect.intensity == Fixed{}) {
    if (gHost.zil->DictHasKey(dict, keys::gBE.Get())) gHost.zil->DictRemove(dict, keys::gBE.Get());
  } else {
    const ZilDoc zdoc = GetZilDoc();
    const ZilObj be = gHost.zil->NewDict(zdoc, false, kBorderEffectEntries);
    // Style and intensity are left out independently: "C" with 2 stores both, while "C" with 0
    // stores only "S".
    if (effect.style != keys::gSolid.Get())
      gHost.zil->DictPut(be, keys::gS.Get(), gHost.zil->NewName(zdoc, false, effect.style));
    if (effect.intensity != Fixed{})
      gHost.zil->DictPut(be, keys::gI.Get(),
                         gHost.zil->NewReal(zdoc, false, effect.intensity.ToDouble()));
    gHost.zil->DictPut(dict, keys::gBE.Get(), be);
  }
  gHost.pdModel->NotifyAnnotDidChange(annot_, keys::gBE.Get(), 0);
}

}  // namespace vidadi
