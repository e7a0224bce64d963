/*
 * Ties dialog items to property keys of the selection: a colour button, an opacity slider with its
 * number field, a border style popup with its width field, and a line ending popup. Refresh asks
 * the panel for the value the comments share and shows it, or a mixed state where they differ. A
 * change by the user goes the other way, through the panel's WriteKey or ApplySelectionProperties.
 * The popups rely on entry positions matching table positions, with the mixed entry kept last.
 * Several handlers compare with the current value first, so choosing what is already set writes
 * nothing.
 */
#include "dialogs/prop_panel_controls.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "core/agg/color_value.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/icons/state_icons.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "dialogs/prop_panel_keys.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

using namespace panel_keys;

constexpr std::int32_t kFullPercent = 100;
// Shown together with a blank number field when the comments differ in opacity.
constexpr std::int32_t kMixedSlider = 50;
constexpr double kHalfPercent = 0.5;
// It must stay below one half: 40 is written as 0.405 and reads back as 40.5 + 0.499 = 40.999, cut
// to 40, while a full 0.5 would give 41.
constexpr double kReadRounding = 0.499;  // with the half added on writing, a percent reads back

CachedAtom& gSolid = pdf_names::gS;
CachedAtom& gDashed = pdf_names::gD;
CachedAtom& gCloudy = pdf_names::gC;

std::u16string Digits(std::int64_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

/// A whole number at the start of a typed text ("  40 " reads 40, letters 0);
/// nothing for a blank text.
std::optional<std::int64_t> TypedWholeNumber(const std::u16string& typed) {
  std::size_t first = 0;
  std::size_t last = typed.size();
  auto blank = [](char16_t c) { return c <= u' ' || c == 0x7F; };
  while (first < last && blank(typed[first])) ++first;
  while (last > first && blank(typed[last - 1])) --last;
  // Blank is kept apart from zero, so the caller can refuse an emptied field.
  if (first == last) return std::nullopt;
  bool negative = false;
  std::size_t i = first;
  if (typed[i] == u'-' || typed[i] == u'+') negative = typed[i++] == u'-';
  std::int64_t value = 0;
  // Reading stops at the first character that is not a digit, so "12.7" gives 12.
  for (; i < last && typed[i] >= u'0' && typed[i] <= u'9'; ++i) {
    value = value * 10 + (typed[i] - u'0');
    // Stopping past the 32-bit limit keeps the 64-bit value from overflowing. The result is still
    // too large for a caller's range check: eleven nines stop at 9999999999.
    if (value > std::numeric_limits<std::int32_t>::max()) break;
  }
  return negative ? -value : value;
}

// A value that is not an array counts as an empty pattern, so it matches only an entry without
// dashes.
bool SameDoubles(const std::vector<double>& a, CAgg& b) {
  if (b.GetKind() != kAggArray) return a.empty();
  CAggArray& values = b.AsArray();
  if (values.size() != a.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    CAgg element = values[i];
    // The tolerance absorbs rounding in stored numbers: 2.9995 still matches 3.
    if (std::fabs(element.AsDouble() - a[i]) > 1e-3) return false;
  }
  return true;
}

}  // namespace

// Adds or removes one extra entry at the end of a popup. `shown` belongs to the caller and must be
// kept between calls, as it is the only record that the entry exists. Being last, the entry leaves
// the indices of the real ones untouched: with ten styles they stay 0 to 9 and the mixed entry is
// 10.
void ShowMixedEntry(const IZDMItem& popup, bool& shown, bool show) {
  const IZDMList list = popup.GetList();
  if (!list) return;
  if (show) {
    if (!shown) {
      CHostText mixed;
      gHost.verdViewUI->GetMixedValueText(mixed.get());
      const IZDMEntry entry = list.InsertEntry(list.NumberOfEntries());
      SetEntryTextFromHostText(entry, mixed.get());
      shown = true;
    }
    SelectZDMListEntry(popup, list.NumberOfEntries() - 1);
  } else if (shown) {
    // Removes whatever is last, so nothing may be appended to the list while the mixed entry
    // shows.
    list.RemoveEntry(list.NumberOfEntries() - 1);
    shown = false;
  }
}

// ---- colour ----

CPropsColorButton::CPropsColorButton(CZDMVidadiPropsPanel& panel, IZDMItem item, CachedAtom& key)
    : panel_(panel), item_(item), key_(key) {
  VerdColorButtonRecord record{};
  record.size = sizeof(record);
  record.item = item.handle();
  // Only the fill colour button offers the choice of no colour.
  record.offersNoColor = key.Get() == gFillColor.Get();
  record.Changed = &OnChanged;
  // The callback gets this raw pointer back, so the object must stay at its address for as long as
  // the button can call it.
  record.client = this;
  if (item) button_ = gHost.verdViewUI->MakeColorButton(&record);
}

void CPropsColorButton::Refresh(bool enabled) {
  CAgg value = panel_.ReadKey(key_.Get());
  if (value.GetKind() == kAggEmpty) {
    // A null colour stands for comments that disagree.
    gHost.verdViewUI->SetColorButtonColor(button_, nullptr);
  } else {
    const ColorValue& color = value.AsColor();
    VerdButtonColor shown;
    shown.space = color.space;
    std::copy(color.components.begin(), color.components.end(), shown.components);
    gHost.verdViewUI->SetColorButtonColor(button_, &shown);
  }
  item_.SetEnabled(enabled);
}

void CPropsColorButton::OnChanged(const VerdButtonColor* color, void* client) {
  auto* self = static_cast<CPropsColorButton*>(client);
  if (self == nullptr || color == nullptr) return;
  Guarded(
      0, [](std::int32_t error) { gHost.verdViewUI->ReportErrorCode(error); },
      [&] {
        ColorValue chosen;
        SetColorValue(chosen, static_cast<std::uint8_t>(color->space), color->components[0],
                      color->components[1], color->components[2], color->components[3]);
        CAgg current = self->panel_.ReadKey(self->key_.Get());
        // Comments that differ read as empty here, so any pick counts as a change and gives them
        // all the same colour. Picking the colour they already share writes nothing.
        const bool same =
            current.GetKind() != kAggEmpty && ColorValuesEqual(&current.AsColor(), &chosen);
        if (!same) self->panel_.WriteKey(self->key_.Get(), CAgg(chosen));
        return 0;
      });
}

// ---- opacity ----

CPropsOpacityControl::CPropsOpacityControl(CZDMVidadiPropsPanel& panel, IZDMItem slider,
                                           IZDMItem number)
    : panel_(panel), slider_(slider), number_(number) {
  slider_.SetNumericRange(0, kFullPercent);
}

void CPropsOpacityControl::CollectKey(std::vector<SXAtom>& keys) { keys.push_back(gOpacity.Get()); }

// Cuts to a whole percent after adding the rounding. Negative input gives 0, and anything above 1
// gives 100: without that test 1.01 would read as 101.
std::int32_t CPropsOpacityControl::PercentOf(double opacity) {
  const double v = std::max(opacity, 0.0);
  if (v - 1 > std::numeric_limits<double>::epsilon()) return kFullPercent;
  return static_cast<std::int32_t>(v * kFullPercent + kReadRounding);
}

void CPropsOpacityControl::Refresh(bool enabled) {
  CAgg value = panel_.ReadKey(gOpacity.Get());
  if (value.GetKind() != kAggEmpty) {
    // The stored number may be of another numeric kind, so it is converted before it is read as a
    // double.
    value.ConvertTo(kAggDouble);
    percent_ = PercentOf(value.AsDouble());
    slider_.SetIntValue(percent_);
    number_.SetText(Digits(percent_));
  } else {
    slider_.SetIntValue(kMixedSlider);
    number_.SetText(u"");
  }
  slider_.SetEnabled(enabled);
  number_.SetEnabled(enabled);
}

void CPropsOpacityControl::Write(std::int32_t percent) {
  percent_ = percent;
  // The added half percent pairs with the rounding in PercentOf. At 100 it would give 1.005, which
  // the cap brings back to 1.
  panel_.WriteKey(gOpacity.Get(), CAgg(std::min(1.0, (percent + kHalfPercent) / kFullPercent)));
}

void CPropsOpacityControl::ItemChanged(IZDMItem item, ZDMNotifier notifier) {
  if (item.handle() == slider_.handle()) {
    // IsUserChange counts a null notifier as the user's, so the slider has to rule it out
    // separately.
    if (notifier == nullptr || !IsUserChange(notifier)) return;
    Write(std::clamp(slider_.GetIntValue(), 0, kFullPercent));
    number_.SetText(Digits(percent_));
    return;
  }
  if (item.handle() != number_.handle() || !IsUserChange(notifier)) return;
  const auto typed = TypedWholeNumber(number_.GetText());
  // Blank, out-of-range and unchanged numbers write nothing. With 40 set, typing 250 leaves the
  // comments alone and the field goes back to 40.
  if (typed && *typed >= 0 && *typed <= kFullPercent && *typed != percent_) {
    Write(static_cast<std::int32_t>(*typed));
    slider_.SetIntValue(percent_);
  }
  number_.SetText(Digits(percent_));  // what was accepted replaces what was typed
}

// ---- border ----

// The width the style pictures draw their line at, in points.
constexpr double kPictureLineWidth = 2;

// The order here is the order in the popup. The table is static, so the pointers to its entries
// that a control keeps stay valid.
const std::vector<LineStyleEntry>& LineStyles() {
  static const std::vector<LineStyleEntry> styles = {
      {IDS_STROKESTYLE_NO_BORDER, true, false, {}, false, 0},
      {IDS_STROKESTYLE_SOLID, false, false, {}, false, 0},
      {IDS_STROKESTYLE_DASHED1, false, true, {2, 2}, false, 0},
      {IDS_STROKESTYLE_DASHED2, false, true, {3, 3}, false, 0},
      {IDS_STROKESTYLE_DASHED3, false, true, {4, 4}, false, 0},
      {IDS_STROKESTYLE_DASHED4, false, true, {4, 3, 2, 3}, false, 0},
      {IDS_STROKESTYLE_DASHED5, false, true, {4, 3, 16, 3}, false, 0},
      {IDS_STROKESTYLE_DASHED6, false, true, {8, 4, 4, 4}, false, 0},
      {IDS_STROKESTYLE_CLOUDY1, false, false, {}, true, 1},
      {IDS_STROKESTYLE_CLOUDY2, false, false, {}, true, 2},
  };
  return styles;
}

CPropsStrokeControl::CPropsStrokeControl(CZDMVidadiPropsPanel& panel, IZDMItem style,
                                         IZDMItem width, double minWidth, double maxWidth,
                                         LineStyleOffer offer)
    : panel_(panel), style_(style), width_(width), noneAllowed_(offer.noBorder) {
  width_.SetNumericRange(minWidth, maxWidth);
  // A tab may have a width field without a style popup; the control then handles the width alone.
  if (!style_) return;
  for (const LineStyleEntry& entry : LineStyles()) {
    // No border, plain (solid and dashed) and cloudy entries are offered independently of each
    // other.
    const bool keep = entry.noBorder
                          ? offer.noBorder
                          : (offer.plain && !entry.cloudy) || (offer.cloudy && entry.cloudy);
    if (!keep) continue;
    // Grows in step with the popup, so a popup index is also an index into styles_. Without the
    // no-border entry, for example, solid is 0 in both.
    styles_.push_back(&entry);
    const IZDMEntry added = AddZDMListEntry(style_, LocalizedText(entry.label), false);
    if (entry.cloudy) {
      SetZDMEntryIcon(added, GetCachedIcon(entry.intensity > 1 ? "C_StrokeStyleCloudy2_N.png"
                                                               : "C_StrokeStyleCloudy1_N.png"));
    } else if (!entry.noBorder) {
      SetZDMEntryLine(added, kPictureLineWidth, entry.dash);
    }
  }
}

// Without a style popup only the width is needed. Refresh asks for this same set of keys.
void CPropsStrokeControl::CollectKeys(std::vector<SXAtom>& keys) {
  keys.push_back(gWidth.Get());
  if (!style_) return;
  for (CachedAtom* key : {&gIntensity, &gEffect, &gDash, &gStyle}) keys.push_back(key->Get());
}

std::int32_t CPropsStrokeControl::MatchingStyle(CAgg& values) const {
  const SXAtom style = values.EntryByAtom(gStyle.Get()).AsAtom();
  CAgg intensityValue = values.EntryByAtom(gIntensity.Get());
  intensityValue.ConvertTo(kAggDouble);
  const double intensity = intensityValue.AsDouble();
  // Cloudy needs both a non-zero intensity and the cloudy effect; either one alone counts as a
  // plain line.
  const bool cloudy = intensity != 0 && values.EntryByAtom(gEffect.Get()).AsAtom() == gCloudy.Get();
  // Zero width means no border only where the popup offers that choice.
  const bool noBorder = noneAllowed_ && values.HasEntryByAtom(gWidth.Get()) &&
                        values.EntryByAtom(gWidth.Get()).AsDouble() == 0;
  for (std::size_t i = 0; i < styles_.size(); ++i) {
    const LineStyleEntry& entry = *styles_[i];
    if (style == gSolid.Get()) {
      if (noBorder ? entry.noBorder
                   : (!entry.noBorder && !entry.dashed && entry.cloudy == cloudy &&
                      (!cloudy || entry.intensity == intensity)))
        return static_cast<std::int32_t>(i);
    } else if (style == gDashed.Get()) {
      if (entry.dashed && !cloudy && SameDoubles(entry.dash, values.EntryByAtom(gDash.Get())))
        return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

void CPropsStrokeControl::Refresh(bool enabled) {
  CAgg values;
  values.AsAtomDict();
  std::vector<SXAtom> keys;
  CollectKeys(keys);
  // Asking for a key creates its empty entry, which tells GetSelectionProperties that the key is
  // wanted.
  for (SXAtom key : keys) values.EntryByAtom(key);
  panel_.GetSelectionProperties(values);
  if (style_) {
    // The dash is left out of this test. If only the dashes differ, no dashed entry matches and
    // the popup shows no selection instead of the mixed entry.
    const bool known = values.HasEntryByAtom(gStyle.Get()) &&
                       values.HasEntryByAtom(gIntensity.Get()) &&
                       values.HasEntryByAtom(gEffect.Get()) &&
                       (!noneAllowed_ || values.HasEntryByAtom(gWidth.Get()));
    ShowMixedEntry(style_, mixedShown_, !known);
    if (known) {
      const std::int32_t found = MatchingStyle(values);
      if (found >= 0) {
        SelectZDMListEntry(style_, found);
      } else if (const IZDMList list = style_.GetList()) {
        // The comments agree on a style the popup does not have, so every entry is deselected and
        // no wrong one stays marked.
        for (std::int32_t i = 0; i < list.NumberOfEntries(); ++i)
          SelectZDMEntry(list.IndexEntry(i), false);
      }
    }
    style_.SetEnabled(enabled);
  }
  bool widthEnabled = enabled;
  if (!values.HasEntryByAtom(gWidth.Get())) {
    widthEnabled = !noneAllowed_ && enabled;
    width_.SetText(u"");
  } else {
    CAgg width = values.EntryByAtom(gWidth.Get());
    width.ConvertTo(kAggDouble);
    // Zero width stands for the no-border choice here, so the field is locked until a line style
    // is picked, which makes the width 1.
    if (noneAllowed_ && width.AsDouble() == 0) widthEnabled = false;
    width_.SetFloatValue(width.AsDouble());
  }
  width_.SetEnabled(widthEnabled);
}

// Turns one popup entry into a full set of border keys. The second cloudy entry gives intensity 2,
// the cloudy effect and a solid style; a dashed one gives intensity 0 and the solid effect, which
// also clears an earlier cloud.
void CPropsStrokeControl::ChooseStyle(std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(styles_.size())) return;  // the mixed entry
  const LineStyleEntry& entry = *styles_[static_cast<std::size_t>(index)];
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(gWidth.Get());
  // The shared width is read first because the choice below depends on it.
  panel_.GetSelectionProperties(props);
  props.EntryByAtom(gIntensity.Get()) = CAgg(entry.intensity);
  props.EntryByAtom(gEffect.Get()) = CAgg(entry.cloudy ? gCloudy.Get() : gSolid.Get());
  props.EntryByAtom(gStyle.Get()) = CAgg(entry.dashed ? gDashed.Get() : gSolid.Get());
  if (entry.noBorder) {
    props.EntryByAtom(gWidth.Get()) = CAgg(0.0);
  } else if (!props.HasEntryByAtom(gWidth.Get()) ||
             props.EntryByAtom(gWidth.Get()).GetKind() == kAggEmpty) {
    props.RemoveEntryByAtom(gWidth.Get());  // the comments keep their own widths
  } else {
    CAgg width = props.EntryByAtom(gWidth.Get());
    width.ConvertTo(kAggDouble);
    // A line style picked after no border needs a visible width. Left at zero, MatchingStyle would
    // find the no-border entry again.
    if (width.AsDouble() == 0) props.EntryByAtom(gWidth.Get()) = CAgg(1.0);
  }
  // Other styles leave the stored dash alone; MatchingStyle looks at it only for a dashed style.
  if (entry.dashed) {
    CAgg dash;
    CAggArray& lengths = dash.AsArray();
    for (double length : entry.dash) lengths.PushBack(CAgg(length));
    props.EntryByAtom(gDash.Get()) = std::move(dash);
  }
  // The keys go out in one call, so the border changes as a whole.
  panel_.ApplySelectionProperties(props);
}

// Returns whether the item belongs to this control, even when the change was ignored, so the
// caller knows whether to look further.
bool CPropsStrokeControl::ItemChanged(IZDMItem item, ZDMNotifier notifier) {
  if (style_ && item.handle() == style_.handle()) {
    if (notifier != nullptr && IsUserChange(notifier))
      ChooseStyle(GetCurrentZDMEntry(style_).GetIndex());
    return true;
  }
  if (item.handle() != width_.handle()) return false;
  if (!IsUserChange(notifier)) return true;
  // Both sides are compared as floats, so digits beyond float precision do not count as an edit.
  const auto typed = static_cast<float>(width_.GetFloatValue());
  CAgg current = panel_.ReadKey(gWidth.Get());
  if (current.GetKind() != kAggEmpty) current.ConvertTo(kAggDouble);
  // Differing widths read as empty, so any typed width is then written to all the comments.
  if (current.GetKind() == kAggEmpty || static_cast<float>(current.AsDouble()) != typed)
    panel_.WriteKey(gWidth.Get(), CAgg(static_cast<double>(typed)));
  return true;
}

// ---- line endings ----

namespace {

struct EndingName {
  const char* name;
  StringId label;
};
// The position in this table is also the popup index and the argument of EndingAtom, so new
// endings must not break that order.
constexpr EndingName kEndings[] = {
    {"None", IDS_LINECAP_NONE},
    {"OpenArrow", IDS_LINECAP_OPENARROW},
    {"ClosedArrow", IDS_LINECAP_CLOSEDARROW},
    {"ROpenArrow", IDS_LINECAP_ROPENARROW},
    {"RClosedArrow", IDS_LINECAP_RCLOSEDARROW},
    {"Butt", IDS_LINECAP_BUTT},
    {"Diamond", IDS_LINECAP_DIAMOND},
    {"Circle", IDS_LINECAP_CIRCLE},
    {"Square", IDS_LINECAP_SQUARE},
    {"Slash", IDS_LINECAP_SLASH},
};
constexpr std::int32_t kEndingCount = sizeof(kEndings) / sizeof(kEndings[0]);

SXAtom EndingAtom(std::int32_t index) { return gHost.core->InternAtom(kEndings[index].name); }

}  // namespace

CPropsEndingPopup::CPropsEndingPopup(CZDMVidadiPropsPanel& panel, IZDMItem popup, CachedAtom& key)
    : panel_(panel), popup_(popup), key_(key) {
  for (const EndingName& ending : kEndings)
    AddZDMListEntry(popup_, LocalizedText(ending.label), false);
}

void CPropsEndingPopup::Refresh(bool enabled) {
  CAgg value = panel_.ReadKey(key_.Get());
  // The mixed entry is removed before a real one is selected.
  ShowMixedEntry(popup_, mixedShown_, value.GetKind() == kAggEmpty);
  if (value.GetKind() != kAggEmpty) {
    const SXAtom ending = value.AsAtom();
    for (std::int32_t i = 0; i < kEndingCount; ++i)
      if (EndingAtom(i) == ending) SelectZDMListEntry(popup_, i);
  }
  popup_.SetEnabled(enabled);
}

// Returns true only when a new ending was written. No notifier is tested here; the comparison with
// the current value is what keeps an entry selected by Refresh from being written back.
bool CPropsEndingPopup::ItemChanged() {
  const std::int32_t index = GetCurrentZDMEntry(popup_).GetIndex();
  if (index < 0 || index >= kEndingCount) return false;  // the mixed entry changes nothing
  CAgg current = panel_.ReadKey(key_.Get());
  if (current.GetKind() != kAggEmpty && current.AsAtom() == EndingAtom(index)) return false;
  panel_.WriteKey(key_.Get(), CAgg(EndingAtom(index)));
  Refresh(panel_.editable());  // one ending now: the entry of differing ones goes
  return true;
}

}  // namespace vidadi
