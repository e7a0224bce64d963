/*
 * Fills the Commenting page from its stores and writes the page back on Apply. Two tables pair
 * check box codes with keys and fallbacks, so loading and saving walk the same rows; text size,
 * opacity and the tooltip switch have their own steps. LoadValues builds the opacity wrapper,
 * which Apply reads and DestroyItems deletes. A file-level pointer owns the page between the
 * create and destroy functions at the end.
 */
#include "dialogs/annot_prefs_panel.h"

#include <array>
#include <cmath>
#include <string>

#include "core/agg/agg.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "core/prefs/pref_mgr.h"
#include "core/text/host_text.h"
#include "core/text/string_resources.h"
#include "core/warnings/warning_channel.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

constexpr std::int32_t kCommentingLayout = 10004;
constexpr const char* kGeneralSection = "VXGeneral";
constexpr double kPercent = 100.0;
// Written exactly as Digits() writes whole numbers, because SyncOpacityPopup finds an entry by
// comparing text.
constexpr std::array<const char16_t*, 5> kOpacitySteps{u"25", u"50", u"75", u"85", u"100"};
constexpr std::array<StringId, 3> kTextSizes{IDS_TEXT_SIZE_SMALL, IDS_TEXT_SIZE_MEDIUM,
                                             IDS_TEXT_SIZE_LARGE};

CachedAtom& gPanelAtom = host_names::gVidadi;
std::unique_ptr<CZDMAnnotPrefs> gPanel;

// The check boxes, by where their value lives.
struct PluginSwitch {
  std::int32_t code;
  const char* key;
  bool fallback;  // shown while the store holds nothing
};
const PluginSwitch kPluginSwitches[] = {
    {VerdFourCC("aoot"), "autoOpenOther", false},
    {VerdFourCC("idnt"), "alwaysUseIdent", true},
    {VerdFourCC("ppop"), "printCommentPopups", false},
    {VerdFourCC("cpda"), "copyTextToDrawAnnot", false},
    {VerdFourCC("cpma"), "copyTextToMarkupAnnot", false},
    {VerdFourCC("ectt"), "emptyContentToolTip", false},
    {VerdFourCC("side"), "sideNotes", true},
    {VerdFourCC("zoom"), "alwaysZoomZoom", true},  // kept as a number: true reads as 1.0
    {VerdFourCC("swmm"), "showMarkupModifiers", true},
};

struct HostSwitch {
  std::int32_t code;
  const char* key;  // in "VXGeneral"
  bool fallback;
};
const HostSwitch kHostSwitches[] = {
    {VerdFourCC("pswp"), "PopupsScrollWithPage", true},
    {VerdFourCC("cnct"), "ShowAnnotConnector", true},
    {VerdFourCC("saoc"), "ShowAnnotIndicator", false},
    {VerdFourCC("hpop"), "HidePopupIfShowSummary", true},
    {VerdFourCC("stfp"), "ScaleToFitPopups", false},
    {VerdFourCC("stfc"), "ScaleToFitComments", false},
};

constexpr std::int32_t kHideTipsCode = VerdFourCC("hovr");
constexpr std::int32_t kOpacityCode = VerdFourCC("opaq");
constexpr std::int32_t kTextSizeCode = VerdFourCC("font");

std::u16string Localized(StringId id) {
  CHostText text;
  LoadStringResourceByIndex(id, text.get());
  const char16_t* units = gHost.sxExtra->TextUnicode(text.get());
  return units == nullptr ? std::u16string{} : std::u16string(units);
}

// An empty entry takes the fallback, and so does a value still of another kind after the
// conversion. Numbers count as true unless zero: 1.0 and 2 show a tick, 0 does not.
bool PluginValue(const PluginSwitch& entry) {
  CAgg& value = CVXPrefMgr::Instance().GetValue(entry.key);
  if (value.GetKind() == kAggEmpty) return entry.fallback;
  value.ConvertToOneOf({kAggBool, kAggDouble, kAggInt});
  switch (value.GetKind()) {
    case kAggBool:
      return value.AsBool();
    case kAggDouble:
      return value.AsDouble() != 0;
    case kAggInt:
      return value.AsInt() != 0;
    default:
      return entry.fallback;
  }
}

// Testing for empty first keeps AsBool off a missing value, which then reads as false.
bool HostNumberValue(std::uint8_t number) {
  CAgg& value = CVXPrefMgr::Instance().GetHostPrefById(number);
  return value.GetKind() != kAggEmpty && value.AsBool();
}

// std::to_string gives plain ASCII here, so widening char by char is already valid UTF-16.
std::u16string Digits(std::int64_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

}  // namespace

void CAnnotPrefsPopUpItem::Notify(IZDMNotifier notifier) {
  BaseZDMItem::Notify(notifier);
  SyncOpacityPopup();
}

void CAnnotPrefsPopUpItem::SyncOpacityPopup() {
  // The cast drops any fraction: 62.7 looks for the entry "62".
  const std::u16string shown = Digits(static_cast<std::int64_t>(GetFloatValue()));
  if (!FindZDMListEntryByText(*this, shown)) AddZDMListEntry(*this, shown, true);
}

CZDMAnnotPrefs::CZDMAnnotPrefs()
    : CVerdZDMPrefsPanel(IDS_ANNOT_TITLE, kCommentingLayout, gPanelAtom.Get()) {}

CZDMAnnotPrefs::~CZDMAnnotPrefs() { delete opacity_; }

void CZDMAnnotPrefs::LoadValues() {
  LoadTextSize();
  LoadOpacity();
  for (const HostSwitch& entry : kHostSwitches)
    ItemByCode(entry.code)
        .SetIntValue(gHost.verdView->GetPrefBool(kGeneralSection, entry.key, entry.fallback) ? 1
                                                                                             : 0);
  for (const PluginSwitch& entry : kPluginSwitches)
    ItemByCode(entry.code).SetIntValue(PluginValue(entry) ? 1 : 0);
  ItemByCode(kHideTipsCode).SetIntValue(HostNumberValue(kVerdPrefHideCommentToolTips) ? 1 : 0);
}

void CZDMAnnotPrefs::LoadTextSize() {
  const IZDMItem sizes = ItemByCode(kTextSizeCode);
  // Without clearing first, a second load would list the three sizes again.
  ClearZDMListItem(sizes);
  const std::int32_t current = gHost.verdViewUI->GetAnnotFontSize();
  // The position in kTextSizes is the number the host stores, so 1 preselects the medium entry. A
  // number outside 0 to 2 preselects nothing.
  for (std::size_t i = 0; i < kTextSizes.size(); ++i)
    AddZDMListEntry(sizes, Localized(kTextSizes[i]), static_cast<std::int32_t>(i) == current);
}

void CZDMAnnotPrefs::LoadOpacity() {
  const IZDMItem field = ItemByCode(kOpacityCode);
  if (!field) return;
  // Values can be loaded again without DestroyItems in between; the old wrapper goes before a new
  // one is made for the current handle.
  delete opacity_;
  opacity_ = new CAnnotPrefsPopUpItem(field.handle(), this);
  for (const char16_t* step : kOpacitySteps) AddZDMListEntry(*opacity_, step, false);
  opacity_->SetNumericRange(0, kPercent);
  CAgg& stored = CVXPrefMgr::Instance().GetHostPrefById(kVerdPrefPopupOpacity);
  // The store keeps a fraction and the field shows percent: 0.85 becomes 85, and an empty
  // preference shows 100. Rounding matters because 0.29 * 100 is 28.999999999999996 in a double,
  // which SyncOpacityPopup would cut to 28.
  const double opacity = stored.GetKind() == kAggEmpty ? 1.0 : stored.AsDouble();
  opacity_->SetFloatValue(std::round(opacity * kPercent));
  // The steps were added unselected, so the list is matched to the value once that is set.
  opacity_->SyncOpacityPopup();
}

// Works back from the chosen text to its index, using the same localized names that LoadTextSize
// listed. Text matching none of them leaves the host's size alone.
void CZDMAnnotPrefs::ApplyTextSize() {
  const std::u16string chosen = ItemByCode(kTextSizeCode).GetText();
  for (std::size_t i = 0; i < kTextSizes.size(); ++i)
    if (chosen == Localized(kTextSizes[i]))
      gHost.verdViewUI->SetAnnotFontSize(static_cast<std::int32_t>(i));
}

void CZDMAnnotPrefs::Apply() {
  ApplyTextSize();
  CVXPrefMgr& prefs = CVXPrefMgr::Instance();
  // The pointer is null when the layout gave no opacity item or after DestroyItems; the stored
  // opacity then stays. Otherwise percent turns back into a fraction, 85 into 0.85.
  if (opacity_ != nullptr)
    prefs.SetHostPrefById(kVerdPrefPopupOpacity, CAgg(opacity_->GetFloatValue() / kPercent));
  // Writes the whole table, including boxes the user did not touch, so a key that was empty
  // receives the value its fallback showed.
  for (const PluginSwitch& entry : kPluginSwitches)
    prefs.SetValue(entry.key, CAgg(ItemByCode(entry.code).GetIntValue() != 0));
  prefs.SetHostPrefById(kVerdPrefHideCommentToolTips,
                        CAgg(ItemByCode(kHideTipsCode).GetIntValue() != 0));
  for (const HostSwitch& entry : kHostSwitches)
    gHost.verdViewUI->SetPrefBool(kGeneralSection, entry.key,
                                  ItemByCode(entry.code).GetIntValue() != 0);
  // Pop-up opacity, connectors and indicators show the new settings at once.
  if (const VXDoc doc = gHost.verdView->GetActiveDoc())
    if (const VXPageView view = gHost.verdView->PageViewOfDoc(doc))
      gHost.verdView->InvalidatePageViewRect(view, nullptr);
}

void CZDMAnnotPrefs::DestroyItems() {
  delete opacity_;
  // The destructor and LoadOpacity delete this pointer too, and Apply tests it, so it must not
  // keep the old address.
  opacity_ = nullptr;
}

bool CreateCommentingPrefsPanel() {
  return Guarded(false, WarnOnError("register the commenting preferences", ""), [] {
    // The new page is complete before it replaces the pointer, so a constructor that throws leaves
    // gPanel as it was.
    gPanel = std::make_unique<CZDMAnnotPrefs>();
    return true;
  });
}

bool DestroyCommentingPrefsPanel() {
  // Resetting an empty pointer does nothing, so this may run even if no page was made.
  gPanel.reset();
  return true;
}

}  // namespace vidadi
