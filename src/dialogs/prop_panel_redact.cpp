/*
 * Edits what a redaction mark shows: its colours, and an overlay text that is either typed or
 * taken from a code set, with font, size, alignment and repetition. Refresh carries the
 * selection's values into the items, with refreshing_ set so that ItemChanged ignores the notices
 * this causes. A user's change first adjusts the dependent items, then WriteProperties reads all
 * the items and applies them together. List rows count just the sets not deleted, while stored
 * references use indexes into the full list.
 */
#include "dialogs/prop_panel_redact.h"

#include "core/fonts/standard_fonts.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "core/text/text_string.h"
#include "core/text/utf16_text.h"
#include "dialogs/prop_panel_keys.h"
#include "dialogs/redact_codes_dialog.h"
#include "dialogs/redaction_codes/redaction_code_sets.h"
#include "model/props/property_names.h"
#include "soap/xml/xml_text.h"
#include "ui/toolkit/zdm_item_text.h"
#include "verd_toolkit_suites.h"

namespace vidadi {

namespace {

constexpr std::int32_t kLayout = 10031;
constexpr double kDefaultSize = 10;

constexpr std::int32_t kFillCode = VerdFourCC("fclr");
constexpr std::int32_t kOverlayCode = VerdFourCC("otcb");
constexpr std::int32_t kCustomRadio = VerdFourCC("rad2");
constexpr std::int32_t kCodeRadio = VerdFourCC("rad3");
constexpr std::int32_t kCustomText = VerdFourCC("cust");
constexpr std::int32_t kSetList = VerdFourCC("glst");
constexpr std::int32_t kCodeList = VerdFourCC("clst");
constexpr std::int32_t kEditCodes = VerdFourCC("codb");
constexpr std::int32_t kFontCode = VerdFourCC("font");
constexpr std::int32_t kSizeCode = VerdFourCC("fnts");
constexpr std::int32_t kAutoSize = VerdFourCC("atcb");
constexpr std::int32_t kTextColor = VerdFourCC("tclr");
constexpr std::int32_t kRepeat = VerdFourCC("rpto");
constexpr std::int32_t kAlignCodes[3] = {VerdFourCC("ljsb"), VerdFourCC("cjsb"),
                                         VerdFourCC("rjsb")};

// The overlay's fonts: the standard ones, the host's and the system's.
constexpr std::uint32_t kFontChoices = kFontListStandard | kFontListSystem;

CachedAtom& gOverlayCode = pdf_names::gKVRX_OverlayCode;

// FromUnicode takes its length in bytes, hence the multiplication: three units of text are passed
// as 6.
CAgg TextValue(const std::u16string& text) {
  CTextStringPtr value(TextString::FromUnicode(
      text.data(), static_cast<std::int32_t>(text.size() * sizeof(char16_t))));
  return CAgg(value.get());
}

// An item the layout lacks counts as unchecked.
bool Checked(const IZDMItem& item) { return item && item.GetIntValue() != 0; }

/// The list positions count the sets that are not deleted.
std::vector<std::size_t> ShownSets(const RedactionCodeSetList& list) {
  // Maps a row to an index in the full list: with three sets and the middle one deleted this is
  // {0, 2}, so row 1 is set 2.
  std::vector<std::size_t> shown;
  for (std::size_t index = 0; index < list.size(); ++index)
    if (!list[index].deleted) shown.push_back(index);
  return shown;
}

// The first selected row, or -1 when the item has no list or nothing is selected.
std::int32_t SelectedRow(const IZDMItem& list) {
  const IZDMList entries = list.GetList();
  if (!entries || entries.NumberOfSelectedEntries() < 1) return -1;
  return entries.IndexSelectedEntry(0).GetIndex();
}

}  // namespace

CZDMRedactPropsPanel::CZDMRedactPropsPanel()
    : CZDMVidadiPropsPanel(kLayout, IDS_REDACTPROPSPANEL_TITLE,
                           gHost.core->InternAtom("PPanelAppearRedact")) {}

void CZDMRedactPropsPanel::CollectProperties(std::vector<SXAtom>& keys) {
  for (CachedAtom* key :
       {&panel_keys::gFillColor, &property_names::gTextColor, &property_names::gOverlayText,
        &gOverlayCode, &property_names::gTextFont, &property_names::gTextSize,
        &property_names::gAlignment, &property_names::gRepeat})
    keys.push_back(key->Get());
}

void CZDMRedactPropsPanel::CollectSubtypes(std::vector<SXAtom>& subtypes) {
  subtypes.push_back(gHost.core->InternAtom("Redact"));
}

void CZDMRedactPropsPanel::CreateItems() {
  fill_ = std::make_unique<CPropsColorButton>(*this, GetItem(kFillCode), panel_keys::gFillColor);
  textColor_ =
      std::make_unique<CPropsColorButton>(*this, GetItem(kTextColor), property_names::gTextColor);
  overlay_ = GetItem(kOverlayCode);
  custom_ = GetItem(kCustomRadio);
  codeRadio_ = GetItem(kCodeRadio);
  customText_ = GetItem(kCustomText);
  sets_ = GetItem(kSetList);
  codes_ = GetItem(kCodeList);
  font_ = GetItem(kFontCode);
  size_ = GetItem(kSizeCode);
  autoSize_ = GetItem(kAutoSize);
  repeat_ = GetItem(kRepeat);
  for (int index = 0; index < 3; ++index) align_[index] = GetItem(kAlignCodes[index]);
  overlay_.SetIntValue(0);
  fonts_ = std::make_unique<CZDMFontNameWidget>(font_, kFontChoices);
  size_.SetNumericRange(1, 1000);
  LoadRedactionCodeSets();
  // The sets must be listed and a row selected before SelectedSet can say whose codes to list.
  FillSets();
  SelectZDMListEntry(sets_, 0);
  FillCodes(SelectedSet());
  ChooseRadio(false);
  UpdateEnabled();
  // Comes last: until then ItemChanged returns early, so notices raised while the items are set up
  // write nothing.
  SetItemsReady();
}

void CZDMRedactPropsPanel::FillSets() {
  ClearZDMListItem(sets_);
  const RedactionCodeSetList& list = LoadRedactionCodeSets();
  const std::vector<std::size_t> shown = ShownSets(list);
  // The placeholder takes row 0, but SelectedSet still answers -1, because row 0 is not below a
  // size of 0.
  if (shown.empty()) AddZDMListEntry(sets_, LocalizedText(IDS_REDACT_NO_SETS), false);
  for (std::size_t index : shown) AddZDMListEntry(sets_, Utf16FromUtf8(list[index].name), false);
}

void CZDMRedactPropsPanel::FillCodes(std::int32_t set) {
  ClearZDMListItem(codes_);
  const RedactionCodeSetList& list = LoadRedactionCodeSets();
  // `set` is an index into the full list, not a row. A negative one is caught before it can index
  // the list.
  if (set < 0 || list[set].codes.empty()) {
    AddZDMListEntry(codes_, LocalizedText(IDS_REDACT_NO_CODES), false);
    return;
  }
  for (const RedactionCode& code : list[set].codes)
    AddZDMListEntry(codes_, Utf16FromUtf8(code.name), false);
}

// Turns the selected row into an index in the full list, or -1 for no selection and for the
// placeholder row.
std::int32_t CZDMRedactPropsPanel::SelectedSet() const {
  const std::vector<std::size_t> shown = ShownSets(LoadRedactionCodeSets());
  const std::int32_t row = SelectedRow(sets_);
  if (row < 0 || row >= static_cast<std::int32_t>(shown.size())) return -1;
  return static_cast<std::int32_t>(shown[row]);
}

std::int32_t CZDMRedactPropsPanel::SelectedCode() const {
  const std::int32_t set = SelectedSet();
  const std::int32_t row = SelectedRow(codes_);
  if (set < 0 || row < 0) return -1;
  // Codes are not filtered, so row and index agree. The placeholder of a set without codes gives
  // -1, since 0 is not below 0.
  return row < static_cast<std::int32_t>(LoadRedactionCodeSets()[set].codes.size()) ? row : -1;
}

void CZDMRedactPropsPanel::ChooseRadio(bool code) {
  custom_.SetIntValue(code ? 0 : 1);
  codeRadio_.SetIntValue(code ? 1 : 0);
}

void CZDMRedactPropsPanel::ChooseAlignment(std::int32_t alignment) {
  // An alignment out of range, or one whose button the layout lacks, falls back to 0.
  if (alignment < 0 || alignment > 2 || !align_[alignment]) alignment = 0;
  for (int index = 0; index < 3; ++index)
    if (align_[index]) align_[index].SetIntValue(index == alignment ? 1 : 0);
}

// Derives what is enabled from the check boxes and radios as they stand, so call it after they are
// set. Everything but the overlay box itself needs that box checked; custom text and code lists
// follow their radio, and the size field needs automatic size off. The two colour buttons are left
// to Refresh.
void CZDMRedactPropsPanel::UpdateEnabled() {
  const bool on = editable() && Checked(overlay_);
  overlay_.SetEnabled(editable());
  for (const IZDMItem* item : {&custom_, &codeRadio_, &font_, &autoSize_, &repeat_})
    item->SetEnabled(on);
  GetItem(kEditCodes).SetEnabled(on && Checked(codeRadio_));
  for (const IZDMItem& item : align_)
    if (item) item.SetEnabled(on);
  customText_.SetEnabled(on && Checked(custom_));
  sets_.SetEnabled(on && Checked(codeRadio_));
  codes_.SetEnabled(on && Checked(codeRadio_));
  size_.SetEnabled(on && !Checked(autoSize_));
}

void CZDMRedactPropsPanel::ReadOverlayChoice() {
  CAgg text = ReadKey(property_names::gOverlayText.Get());
  const std::string overlay =
      text.GetKind() == kAggEmpty ? std::string() : Utf8Of(text.AsTextString());
  CAgg reference = ReadKey(gOverlayCode.Get());
  const RedactionCodeSetList& list = LoadRedactionCodeSets();
  std::int32_t set = -1;
  std::int32_t code = -1;
  // A reference is a pair of set index and code index. Any other shape leaves both at -1, which
  // fails the test below.
  if (reference.GetKind() == kAggArray && reference.AsArray().size() == 2) {
    set = reference.AsArray()[0].AsInt();
    code = reference.AsArray()[1].AsInt();
  }
  // The bounds are tested before the elements are used, and the code's name must still equal the
  // overlay text. If the pair is [2, 0] but that code is now named differently, the text is shown
  // as custom text instead.
  const bool valid = set >= 0 && set < static_cast<std::int32_t>(list.size()) &&
                     !list[set].deleted && code >= 0 &&
                     code < static_cast<std::int32_t>(list[set].codes.size()) &&
                     list[set].codes[code].name == overlay;
  if (valid) {
    const std::vector<std::size_t> shown = ShownSets(list);
    std::int32_t row = 0;
    while (shown[row] != static_cast<std::size_t>(set)) ++row;
    ChooseRadio(true);
    SelectZDMListEntry(sets_, row);
    // Refilling clears the code list, so the code can be selected only afterwards.
    FillCodes(set);
    SelectZDMListEntry(codes_, code);
    overlay_.SetIntValue(1);
  } else {
    ChooseRadio(false);
    customText_.SetText(Utf16FromUtf8(overlay));
    // With no text there is nothing to overlay, so the box is unchecked.
    overlay_.SetIntValue(overlay.empty() ? 0 : 1);
  }
}

void CZDMRedactPropsPanel::Refresh() {
  if (!itemsReady()) return;
  refreshing_ = true;
  fill_->Refresh(editable());
  textColor_->Refresh(editable());
  // The overlay choice is read once per selection. Checking the box with no text typed yet writes
  // an empty text; reading that back on a later Refresh would uncheck the box while the user is
  // still at work.
  if (!overlayRead_ || overlayFrom_ != selection()) {
    ReadOverlayChoice();
    overlayFrom_ = selection();
    overlayRead_ = true;
  }
  CAgg font = ReadKey(property_names::gTextFont.Get());
  fonts_->SelectFont(font.GetKind() == kAggAtom ? BaseFontFromResourceName(font.AsAtom())
                                                : kNullAtom);
  CAgg size = ReadKey(property_names::gTextSize.Get());
  // A size of 0, or none shared, means automatic: the box is checked and the field shows 10 as a
  // starting value. A size of 14 shows 14 with the box unchecked. WriteProperties stores 0 for
  // automatic, so the choice survives the round trip.
  const double points = size.GetKind() == kAggEmpty ? 0 : size.AsDouble();
  size_.SetFloatValue(points > 0 ? points : kDefaultSize);
  autoSize_.SetIntValue(points > 0 ? 0 : 1);
  CAgg alignment = ReadKey(property_names::gAlignment.Get());
  ChooseAlignment(alignment.GetKind() == kAggEmpty ? 0 : alignment.AsInt());
  CAgg repeat = ReadKey(property_names::gRepeat.Get());
  repeat_.SetIntValue(repeat.GetKind() != kAggEmpty && repeat.AsBool() ? 1 : 0);
  // Runs after the boxes and radios have their values, since it reads them.
  UpdateEnabled();
  refreshing_ = false;
}

// Writes the state of the whole tab, not just the item that changed, so the items must already
// agree with each other.
void CZDMRedactPropsPanel::WriteProperties() {
  CAgg props;
  props.AsAtomDict();
  CAgg& text = props.EntryByAtom(property_names::gOverlayText.Get());
  CAgg& reference = props.EntryByAtom(gOverlayCode.Get());
  // Makes the entry an array even when no code is chosen; an empty array is then written in place
  // of an earlier reference.
  reference.AsArray();
  const std::int32_t set = SelectedSet();
  const std::int32_t code = SelectedCode();
  if (Checked(overlay_) && Checked(custom_)) {
    text = TextValue(customText_.GetText());
  } else if (Checked(overlay_) && Checked(codeRadio_) && set >= 0 && code >= 0) {
    text = TextValue(Utf16FromUtf8(LoadRedactionCodeSets()[set].codes[code].name));
    // Stores the index into the full list and not the row, as ReadOverlayChoice expects.
    reference.AsArray().PushBack(CAgg(set));
    reference.AsArray().PushBack(CAgg(code));
  } else {
    // Reached with the overlay off, and also when the code radio is on but no code is selected.
    text = TextValue(u"");
  }
  // Without a known font in the selected row the key is left out of the request.
  if (const SXAtom font = fonts_->FontAtIndex(SelectedRow(font_)); font != kNullAtom)
    props.EntryByAtom(property_names::gTextFont.Get()) = CAgg(font);
  // The size is narrowed to float precision before it is stored, so 10.1 becomes the nearest float
  // to it.
  props.EntryByAtom(property_names::gTextSize.Get()) = CAgg(
      Checked(autoSize_) ? 0.0 : static_cast<double>(static_cast<float>(size_.GetFloatValue())));
  std::int32_t alignment = 0;
  if (Checked(align_[1]))
    alignment = 1;
  else if (Checked(align_[2]))
    alignment = 2;
  props.EntryByAtom(property_names::gAlignment.Get()) = CAgg(alignment);
  props.EntryByAtom(property_names::gRepeat.Get()) = CAgg(Checked(repeat_));
  ApplySelectionProperties(props);
}

void CZDMRedactPropsPanel::EditCodes() {
  CZDMRedactCodesDialog dialog;
  LoadRedactionCodeSets();
  dialog.SetCodeSets(&LoadRedactionCodeSets(), SelectedRow(sets_), SelectedRow(codes_));
  // Leaving the dialog any other way keeps the stored sets and both lists as they were.
  if (dialog.RunRedactionCodeDialog() != kZDMOKItem) return;
  ReplaceRedactionCodeSets(std::move(dialog.workingSets()));
  // The replaced sets make the old rows meaningless, so both lists are rebuilt, starting from the
  // first set.
  FillSets();
  SelectZDMListEntry(sets_, 0);
  FillCodes(SelectedSet());
}

void CZDMRedactPropsPanel::ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) {
  if (refreshing_ || !itemsReady() || !IsUserChange(notifier)) return;
  (void)item;
  // The radios and alignment buttons are brought into line first, because WriteProperties reads
  // their state further down.
  if (code == kCustomRadio || code == kCodeRadio) ChooseRadio(code == kCodeRadio);
  for (int index = 0; index < 3; ++index)
    if (code == kAlignCodes[index]) ChooseAlignment(index);
  if (code == kEditCodes) EditCodes();
  // A new set needs its codes listed before the write, which looks up the selected code in that
  // set.
  if (code == kSetList) FillCodes(SelectedSet());
  if (code == kAutoSize || code == kOverlayCode || code == kCustomRadio || code == kCodeRadio)
    UpdateEnabled();
  // The codes that lead to a write. The edit button is not among them, so changing the code sets
  // does not by itself touch the comments; nor are the colour buttons, which have their own
  // controllers.
  static constexpr std::int32_t kWriting[] = {
      kSetList,  kCodeList,    kAlignCodes[0], kAlignCodes[1], kAlignCodes[2],
      kRepeat,   kOverlayCode, kCustomRadio,   kCodeRadio,     kSizeCode,
      kFontCode, kCustomText,  kAutoSize};
  for (std::int32_t writing : kWriting)
    if (code == writing) {
      WriteProperties();
      return;
    }
}

}  // namespace vidadi
