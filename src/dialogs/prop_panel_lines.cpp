/*
 * Runs the appearance tabs of text boxes and of lines by wiring dialog items to the small shared
 * controllers. CreateItems builds the controllers and marks the items ready last; Refresh uses
 * them without null tests, so it returns early until then. ItemChanged hands an item's code to the
 * controller that owns it. The line tab handles its caption box and three leader numbers itself,
 * comparing with the shared value before it writes.
 */
#include "dialogs/prop_panel_lines.h"

#include <algorithm>
#include <cmath>

#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "dialogs/prop_panel_keys.h"

namespace vidadi {

namespace {

using namespace panel_keys;

constexpr std::int32_t kFreeTextLayout = 10011;
constexpr std::int32_t kLineLayout = 10016;
constexpr double kMaxWidth = 12;
constexpr double kLeaderLimit = 500;

constexpr std::int32_t kStrokeCode = VerdFourCC("sclr");
constexpr std::int32_t kFillCode = VerdFourCC("fclr");
constexpr std::int32_t kSliderCode = VerdFourCC("opas");
constexpr std::int32_t kNumberCode = VerdFourCC("opac");
constexpr std::int32_t kStyleCode = VerdFourCC("styl");
constexpr std::int32_t kWidthCode = VerdFourCC("bwid");
constexpr std::int32_t kHeadCode = VerdFourCC("head");
constexpr std::int32_t kTailCode = VerdFourCC("tail");
constexpr std::int32_t kHeadLabelCode = VerdFourCC("txt0");
constexpr std::int32_t kCaptionCode = VerdFourCC("capt");
constexpr std::int32_t kLengthCode = VerdFourCC("llid");
constexpr std::int32_t kOffsetCode = VerdFourCC("loid");
constexpr std::int32_t kExtendCode = VerdFourCC("leid");
// Items shown and hidden together, the caption box among them; ShowDimensionItems walks this
// table.
constexpr std::int32_t kDimensionCodes[] = {
    VerdFourCC("capt"), VerdFourCC("llen"), VerdFourCC("llid"), VerdFourCC("loff"),
    VerdFourCC("loid"), VerdFourCC("lext"), VerdFourCC("leid")};

CachedAtom& gDimensionIntent = pdf_names::gLineDimension;

SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

// The keys of the border controls. Width stands on its own, and the four others describe the
// style.
std::vector<SXAtom> BorderKeys(bool withStyle) {
  std::vector<SXAtom> keys{gWidth.Get()};
  if (withStyle)
    for (CachedAtom* key : {&gIntensity, &gEffect, &gDash, &gStyle}) keys.push_back(key->Get());
  return keys;
}

}  // namespace

// ---- text boxes ----

CZDMFreeTextPropsPanel::CZDMFreeTextPropsPanel(bool callout)
    : CZDMVidadiPropsPanel(kFreeTextLayout, IDS_FREETEXTPROPSPANEL_TITLE,
                           Atom(callout ? "PPanelAppearFreeTextCallout" : "PPanelAppearFreeText")),
      callout_(callout) {}

void CZDMFreeTextPropsPanel::CollectProperties(std::vector<SXAtom>& keys) {
  // Asked for under the same condition that makes CreateItems build ending_.
  if (callout_) keys.push_back(gLineEnding.Get());
  for (CachedAtom* key : {&gFillColor, &gStrokeColor, &gOpacity}) keys.push_back(key->Get());
  for (SXAtom key : BorderKeys(true)) keys.push_back(key);
}

void CZDMFreeTextPropsPanel::CollectSubtypes(std::vector<SXAtom>& subtypes) {
  subtypes.push_back(Atom("FreeText"));
}

void CZDMFreeTextPropsPanel::CreateItems() {
  // The width starts at 1 here because having no border is a choice in the style pop-up; the line
  // tab offers no such entry and lets the width go down to 0.
  border_ = std::make_unique<CPropsStrokeControl>(
      *this, GetItem(kStyleCode), GetItem(kWidthCode), 1, kMaxWidth,
      LineStyleOffer{.noBorder = true, .plain = true, .cloudy = true});
  fill_ = std::make_unique<CPropsColorButton>(*this, GetItem(kFillCode), gFillColor);
  stroke_ = std::make_unique<CPropsColorButton>(*this, GetItem(kStrokeCode), gStrokeColor);
  opacity_ =
      std::make_unique<CPropsOpacityControl>(*this, GetItem(kSliderCode), GetItem(kNumberCode));
  // Both variants use one layout. A plain text box hides the ending's items and leaves ending_
  // null, which is why Refresh and ItemChanged test it.
  if (callout_) {
    ending_ = std::make_unique<CPropsEndingPopup>(*this, GetItem(kHeadCode), gLineEnding);
  } else {
    GetItem(kHeadCode).Hide();
    GetItem(kHeadLabelCode).Hide();
  }
  SetItemsReady();
}

void CZDMFreeTextPropsPanel::Refresh() {
  if (!itemsReady()) return;
  if (ending_) ending_->Refresh(editable());
  fill_->Refresh(editable());
  // A text box without a border has no stroke to colour.
  CAgg width = ReadKey(gWidth.Get());
  // The width may arrive as another kind of number, so it is converted before AsDouble; an empty
  // value is left alone.
  if (width.GetKind() != kAggEmpty) width.ConvertTo(kAggDouble);
  // Differing widths give an empty value and count as no border, which disables the stroke colour.
  const bool bordered = width.GetKind() != kAggEmpty && width.AsDouble() != 0;
  stroke_->Refresh(editable() && bordered);
  opacity_->Refresh(editable());
  border_->Refresh(editable());
}

void CZDMFreeTextPropsPanel::ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) {
  if (code == kStyleCode || code == kWidthCode) {
    border_->ItemChanged(item, notifier);
    Refresh();  // the stroke colour follows whether there is a border
  } else if (code == kHeadCode && ending_) {
    // The fill button is read again only when the choice was really written.
    if (ending_->ItemChanged()) fill_->Refresh(editable());
  } else if (code == kSliderCode || code == kNumberCode) {
    opacity_->ItemChanged(item, notifier);
  }
}

// ---- lines ----

CZDMLinePropsPanel::CZDMLinePropsPanel(bool dimension)
    : CZDMVidadiPropsPanel(kLineLayout, IDS_LINEPROPSPANEL_TITLE,
                           Atom(dimension ? "PPanelAppearLineDimension" : "PPanelAppearLine")),
      dimension_(dimension) {}

void CZDMLinePropsPanel::CollectProperties(std::vector<SXAtom>& keys) {
  for (CachedAtom* key : {&gArrowBegin, &gArrowEnd, &gDoCaption, &gFillColor, &gStrokeColor,
                          &gOpacity, &gIntent, &gLeaderLength, &gLeaderOffset, &gLeaderExtend})
    keys.push_back(key->Get());
  for (SXAtom key : BorderKeys(true)) keys.push_back(key);
}

void CZDMLinePropsPanel::CollectSubtypes(std::vector<SXAtom>& subtypes) {
  subtypes.push_back(Atom("Line"));
  subtypes.push_back(Atom("PolyLine"));
}

void CZDMLinePropsPanel::CreateItems() {
  border_ = std::make_unique<CPropsStrokeControl>(*this, GetItem(kStyleCode), GetItem(kWidthCode),
                                                  0, kMaxWidth, LineStyleOffer{.plain = true});
  start_ = std::make_unique<CPropsEndingPopup>(*this, GetItem(kHeadCode), gArrowBegin);
  end_ = std::make_unique<CPropsEndingPopup>(*this, GetItem(kTailCode), gArrowEnd);
  fill_ = std::make_unique<CPropsColorButton>(*this, GetItem(kFillCode), gFillColor);
  stroke_ = std::make_unique<CPropsColorButton>(*this, GetItem(kStrokeCode), gStrokeColor);
  opacity_ =
      std::make_unique<CPropsOpacityControl>(*this, GetItem(kSliderCode), GetItem(kNumberCode));
  // The leader length is signed, from -500 to 500; offset and extension start at 0. Refresh clamps
  // to these same limits.
  GetItem(kLengthCode).SetNumericRange(-kLeaderLimit, kLeaderLimit);
  GetItem(kOffsetCode).SetNumericRange(0, kLeaderLimit);
  GetItem(kExtendCode).SetNumericRange(0, kLeaderLimit);
  // A first guess from the panel's variant; Refresh replaces it once the selection has a shared
  // intent.
  ShowDimensionItems(dimension_);
  SetItemsReady();
}

void CZDMLinePropsPanel::ShowDimensionItems(bool show) {
  for (std::int32_t code : kDimensionCodes) GetItem(code).SetVisible(show);
}

void CZDMLinePropsPanel::Refresh() {
  if (!itemsReady()) return;
  CAgg intent = ReadKey(gIntent.Get());
  // Without a shared intent the dimension items keep the visibility they had, and their values are
  // not read.
  if (intent.GetKind() != kAggEmpty) {
    const bool dimension = intent.AsAtom() == gDimensionIntent.Get();
    ShowDimensionItems(dimension);
    if (dimension) {
      CAgg caption = ReadKey(gDoCaption.Get());
      // Differing caption settings show as an unchecked box.
      GetItem(kCaptionCode).SetIntValue(caption.GetKind() != kAggEmpty && caption.AsBool());
      const struct {
        CachedAtom& key;
        std::int32_t code;
        double low;
      } numbers[] = {{gLeaderLength, kLengthCode, -kLeaderLimit},
                     {gLeaderOffset, kOffsetCode, 0},
                     {gLeaderExtend, kExtendCode, 0}};
      for (const auto& number : numbers) {
        CAgg value = ReadKey(number.key.Get());
        if (value.GetKind() != kAggEmpty) {
          value.ConvertTo(kAggDouble);
          // Shows whole numbers within the field's range: a length of 512.6 rounds to 513 and is
          // shown as 500, and an offset of -3 is shown as 0. Only the display is limited; the
          // comment's value stays until the user edits the field.
          GetItem(number.code)
              .SetFloatValue(std::clamp(std::round(value.AsDouble()), number.low, kLeaderLimit));
        }
        GetItem(number.code).SetEnabled(editable());
      }
      GetItem(kCaptionCode).SetEnabled(editable());
    }
  }
  opacity_->Refresh(editable());
  border_->Refresh(editable());
  start_->Refresh(editable());
  end_->Refresh(editable());
  fill_->Refresh(editable());
  stroke_->Refresh(editable());
}

// Compares both sides as whole numbers, so a value that merely looks rounded is not overwritten:
// with 12.3 stored the field shows 12, and leaving it at 12 writes nothing, while typing 13 writes
// 13. When there is no shared value the typed number is written.
void CZDMLinePropsPanel::WriteWhole(CachedAtom& key, IZDMItem number) {
  const auto typed = static_cast<std::int32_t>(std::lround(number.GetFloatValue()));
  CAgg current = ReadKey(key.Get());
  if (current.GetKind() != kAggEmpty) current.ConvertTo(kAggDouble);
  if (current.GetKind() == kAggEmpty || std::lround(current.AsDouble()) != typed)
    WriteKey(key.Get(), CAgg(typed));
}

void CZDMLinePropsPanel::ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) {
  switch (code) {
    // Unlike in the text box tab, no Refresh follows: the stroke button here does not depend on
    // the width.
    case kStyleCode:
    case kWidthCode:
      border_->ItemChanged(item, notifier);
      return;
    case kHeadCode:
      if (start_->ItemChanged()) fill_->Refresh(editable());
      return;
    case kTailCode:
      if (end_->ItemChanged()) fill_->Refresh(editable());
      return;
    case kSliderCode:
    case kNumberCode:
      opacity_->ItemChanged(item, notifier);
      return;
    default:
      break;
  }
  // The controllers above are called whatever the notifier says; this test guards just the caption
  // and the leader numbers, which are written directly below.
  if (!IsUserChange(notifier)) return;
  if (code == kCaptionCode) {
    const bool checked = item.GetIntValue() != 0;
    CAgg current = ReadKey(gDoCaption.Get());
    // With differing settings either state of the box is written, as there is no shared value to
    // compare with.
    if (current.GetKind() == kAggEmpty || current.AsBool() != checked)
      WriteKey(gDoCaption.Get(), CAgg(checked));
  } else if (code == kLengthCode) {
    WriteWhole(gLeaderLength, item);
  } else if (code == kOffsetCode) {
    WriteWhole(gLeaderOffset, item);
  } else if (code == kExtendCode) {
    WriteWhole(gLeaderExtend, item);
  }
}

}  // namespace vidadi
