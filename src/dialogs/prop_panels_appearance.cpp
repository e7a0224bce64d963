/*
 * Assembles the appearance tabs from shared controls. The base panel owns stroke colour and
 * opacity; the ink, region and markup panels add their own controls and pass the rest of each call
 * on to it. CreateItems has to run before CollectProperties, which uses the controls without a
 * null check. Refresh is guarded instead: it does nothing until the base CreateItems has declared
 * the items ready.
 */
#include "dialogs/prop_panels_appearance.h"

#include <algorithm>

#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "dialogs/prop_panel_keys.h"
#include "model/pd_annot.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

using namespace panel_keys;

constexpr std::int32_t kGenericLayout = 10012;
constexpr std::int32_t kInkLayout = 10015;
constexpr std::int32_t kMarkupLayout = 10017;
constexpr std::int32_t kRegionLayout = 10018;
constexpr std::int32_t kStampLayout = 10019;
constexpr double kMaxWidth = 12;

// GetItem finds a control by its code, and ItemChanged receives the same code to decide which
// control handles the event.
constexpr std::int32_t kStrokeCode = VerdFourCC("sclr");
constexpr std::int32_t kFillCode = VerdFourCC("fclr");
constexpr std::int32_t kSliderCode = VerdFourCC("opas");
constexpr std::int32_t kNumberCode = VerdFourCC("opac");
constexpr std::int32_t kStyleCode = VerdFourCC("styl");
constexpr std::int32_t kStyleLabelCode = VerdFourCC("stll");
constexpr std::int32_t kBorderWidthCode = VerdFourCC("bwid");
constexpr std::int32_t kInkWidthCode = VerdFourCC("widt");

SXAtom Atom(const char* name) { return gHost.core->InternAtom(name); }

// Keeps the position of the first occurrence; a key that is already in the list is left where it
// is.
void AppendOnce(std::vector<SXAtom>& keys, SXAtom key) {
  if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

}  // namespace

// ---- stroke colour and opacity ----

CZDMColorOpacityPanel::CZDMColorOpacityPanel(std::int32_t resource, StringId title, SXAtom panelId,
                                             std::vector<const char*> subtypes)
    : CZDMVidadiPropsPanel(resource, title, panelId), subtypes_(std::move(subtypes)) {}

void CZDMColorOpacityPanel::CollectProperties(std::vector<SXAtom>& keys) {
  stroke_->CollectKey(keys);
  opacity_->CollectKey(keys);
}

// The generic tab passes an empty list and so takes the subtypes from CollectHandledSubtypes. The
// other panels here name theirs.
void CZDMColorOpacityPanel::CollectSubtypes(std::vector<SXAtom>& subtypes) {
  if (subtypes_.empty()) {
    CollectHandledSubtypes(subtypes);
    return;
  }
  for (const char* subtype : subtypes_) subtypes.push_back(Atom(subtype));
}

void CZDMColorOpacityPanel::CreateItems() {
  stroke_ = std::make_unique<CPropsColorButton>(*this, GetItem(kStrokeCode), gStrokeColor);
  opacity_ =
      std::make_unique<CPropsOpacityControl>(*this, GetItem(kSliderCode), GetItem(kNumberCode));
  // Comes last, because from here on Refresh uses both controls; set earlier, a refresh during
  // creation would meet a null pointer.
  SetItemsReady();
}

void CZDMColorOpacityPanel::Refresh() {
  if (!itemsReady()) return;
  stroke_->Refresh(editable());
  opacity_->Refresh(editable());
}

// The slider and the number field belong to one opacity control, so both codes go there. Other
// codes, the colour button's included, are ignored here.
void CZDMColorOpacityPanel::ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) {
  if (code == kSliderCode || code == kNumberCode) opacity_->ItemChanged(item, notifier);
}

CZDMGenAppearancePropsPanel::CZDMGenAppearancePropsPanel()
    : CZDMColorOpacityPanel(kGenericLayout, IDS_GENERICAPPEARANCEPROPSPANEL_TITLE,
                            Atom("PPanelAppearGeneric"), {}) {}

CZDMStampPropsPanel::CZDMStampPropsPanel()
    : CZDMColorOpacityPanel(kStampLayout, IDS_STAMPPROPSPANEL_TITLE, Atom("PPanelAppearStamp"),
                            {"Stamp"}) {}

// ---- ink ----

CZDMInkPropsPanel::CZDMInkPropsPanel()
    : CZDMColorOpacityPanel(kInkLayout, IDS_INKPROPSPANEL_TITLE, Atom("PPanelAppearInk"), {"Ink"}) {
}

void CZDMInkPropsPanel::CollectProperties(std::vector<SXAtom>& keys) {
  CZDMColorOpacityPanel::CollectProperties(keys);
  stroke_width_->CollectKeys(keys);
}

void CZDMInkPropsPanel::CreateItems() {
  // The empty item and the default offer leave out the line style: ink gets a width field alone,
  // from 0 to kMaxWidth.
  stroke_width_ = std::make_unique<CPropsStrokeControl>(*this, IZDMItem{}, GetItem(kInkWidthCode),
                                                        0, kMaxWidth, LineStyleOffer{});
  // The base call marks the items ready, so the width control must exist before it; Refresh uses
  // it without a further check.
  CZDMColorOpacityPanel::CreateItems();
}

void CZDMInkPropsPanel::Refresh() {
  if (!itemsReady()) return;
  CZDMColorOpacityPanel::Refresh();
  stroke_width_->Refresh(editable());
}

void CZDMInkPropsPanel::ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) {
  if (code == kInkWidthCode) {
    stroke_width_->ItemChanged(item, notifier);
    return;
  }
  CZDMColorOpacityPanel::ItemChanged(item, notifier, code);
}

// ---- regions ----

CZDMRegionPropsPanel::CZDMRegionPropsPanel()
    : CZDMColorOpacityPanel(kRegionLayout, IDS_REGIONPROPSPANEL_TITLE, Atom("PPanelAppearRegion"),
                            {"Circle", "Polygon", "Square"}) {}

void CZDMRegionPropsPanel::CollectProperties(std::vector<SXAtom>& keys) {
  fill_->CollectKey(keys);
  CZDMColorOpacityPanel::CollectProperties(keys);
  // The border control reports into a list of its own, so that a key already given by the fill,
  // stroke or opacity control is not added twice.
  std::vector<SXAtom> border;
  border_->CollectKeys(border);
  for (SXAtom key : border) AppendOnce(keys, key);
}

void CZDMRegionPropsPanel::CreateItems() {
  // Regions offer the plain and the cloudy style. Both extra controls are made before the base
  // call, which marks the panel ready for Refresh.
  border_ = std::make_unique<CPropsStrokeControl>(*this, GetItem(kStyleCode),
                                                  GetItem(kBorderWidthCode), 0, kMaxWidth,
                                                  LineStyleOffer{.plain = true, .cloudy = true});
  fill_ = std::make_unique<CPropsColorButton>(*this, GetItem(kFillCode), gFillColor);
  CZDMColorOpacityPanel::CreateItems();
}

void CZDMRegionPropsPanel::Refresh() {
  if (!itemsReady()) return;
  fill_->Refresh(editable());
  CZDMColorOpacityPanel::Refresh();
  border_->Refresh(editable());
}

void CZDMRegionPropsPanel::ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) {
  // Style and width share one control, which tells them apart by the item. The fill button's code
  // falls through to the base, which ignores it.
  if (code == kStyleCode || code == kBorderWidthCode) {
    border_->ItemChanged(item, notifier);
    return;
  }
  CZDMColorOpacityPanel::ItemChanged(item, notifier, code);
}

// ---- text markup ----

CZDMMarkupPropsPanel::CZDMMarkupPropsPanel()
    : CZDMColorOpacityPanel(kMarkupLayout, IDS_MARKUPPROPSPANEL_TITLE, Atom("PPanelAppearMarkup"),
                            {"Caret", "Highlight", "Squiggly", "Underline", "StrikeOut"}) {}

void CZDMMarkupPropsPanel::CollectProperties(std::vector<SXAtom>& keys) {
  // The subtype is a property of this tab too, since ChooseUnderline reads and writes it.
  keys.push_back(gType.Get());
  CZDMColorOpacityPanel::CollectProperties(keys);
}

void CZDMMarkupPropsPanel::CreateItems() {
  style_ = GetItem(kStyleCode);
  label_ = GetItem(kStyleLabelCode);
  // The order of these entries is relied on elsewhere: index 0 is straight and index 1 squiggly,
  // both in Refresh and in ChooseUnderline.
  AddZDMListEntry(style_, LocalizedText(IDS_STRAIGHT_UINAME), false);
  AddZDMListEntry(style_, LocalizedText(IDS_SQUIGGLY_UINAME), false);
  CZDMColorOpacityPanel::CreateItems();
}

// Shows the style list just for selections made up of underlines. Underline with Squiggly sets two
// flags and leaves `other` false, so the list appears in its mixed state. Adding a Highlight sets
// `other` and hides it. With no comments the flags stay false and it is hidden too.
void CZDMMarkupPropsPanel::Refresh() {
  if (!itemsReady()) return;
  bool squiggly = false;
  bool underline = false;
  bool other = false;
  for (CPDAnnot* annot : selection()) {
    const SXAtom subtype = annot->GetSubtype();
    squiggly |= subtype == pdf_names::gSquiggly.Get();
    underline |= subtype == pdf_names::gUnderline.Get();
    other |= subtype != pdf_names::gSquiggly.Get() && subtype != pdf_names::gUnderline.Get();
  }
  const bool offered = !other && (squiggly || underline);
  style_.SetVisible(offered);
  label_.SetVisible(offered);
  if (offered) {
    ShowMixedEntry(style_, mixedShown_, squiggly && underline);
    // When both kinds are selected neither entry is picked, as either would misstate half of the
    // selection.
    if (!(squiggly && underline)) SelectZDMListEntry(style_, squiggly ? 1 : 0);
    style_.SetEnabled(editable());
  }
  CZDMColorOpacityPanel::Refresh();
}

// Turns the chosen entry into a subtype and writes it to the selection. With Underline and
// Squiggly selected, index 1 makes them both Squiggly.
void CZDMMarkupPropsPanel::ChooseUnderline() {
  const std::int32_t index = GetCurrentZDMEntry(style_).GetIndex();
  if (index != 0 && index != 1) return;  // the mixed entry changes nothing
  const SXAtom chosen = index == 1 ? pdf_names::gSquiggly.Get() : pdf_names::gUnderline.Get();
  CAgg current = ReadKey(gType.Get());
  // The kind is tested first, so AsAtom is not asked of an empty value; in that case the write
  // goes ahead. If the current subtype is already the chosen one, neither a write nor a new
  // selection follows.
  if (current.GetKind() != kAggEmpty && current.AsAtom() == chosen) return;
  // Taken before the write and before the viewer's selection is cleared, because the loop below
  // needs these comments to select them again.
  const AnnotList kept = selection();
  WriteKey(gType.Get(), CAgg(chosen));
  // The comments changed their kind: select them again so the viewer's
  // handlers follow.
  if (const VXPageView view = gHost.verdView->PageViewOfDoc(doc())) {
    gHost.verdView->ClearAnnotSelection(doc());
    for (CPDAnnot* annot : kept) gHost.verdView->AddAnnotToSelection(view, annot->GetAnnotHandle());
  }
}

void CZDMMarkupPropsPanel::ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) {
  if (code == kStyleCode) {
    // Changes that IsUserChange rejects are dropped, so filling the list from code does not count
    // as an edit. Style events end here either way.
    if (IsUserChange(notifier)) ChooseUnderline();
    return;
  }
  CZDMColorOpacityPanel::ItemChanged(item, notifier, code);
}

}  // namespace vidadi
