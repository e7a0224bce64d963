/*
 * Offers the catalogue's icons of one kind in a list, pictured in the selection's colour, and
 * writes the name of the chosen one. The panel id settles the kind mask and the edited key at
 * construction. Refresh fills the list, redraws the pictures if the colour changed and then marks
 * the current icon. List positions lead through entries_ to names_, and filling, drawing,
 * selecting and choosing all depend on that mapping.
 */
#include "dialogs/prop_panel_icon.h"

#include <cstring>

#include "appearance/icons/icon_catalog.h"
#include "core/host/host_tables.h"
#include "dialogs/prop_panel_keys.h"
#include "model/pd_annot.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

using namespace panel_keys;

constexpr std::int32_t kIconLayout = 10014;
constexpr std::int32_t kListCode = VerdFourCC("icns");
constexpr std::int32_t kStrokeCode = VerdFourCC("sclr");
constexpr std::int32_t kSliderCode = VerdFourCC("opas");
constexpr std::int32_t kNumberCode = VerdFourCC("opac");
constexpr std::int32_t kCellSize = 24;  // the icon pictures' cells, in pixels

struct IconKind {
  const char* panelId;
  std::uint32_t mask;  // the catalogue's kinds: 1 note, 2 sound, 4 attachment
  CachedAtom* key;
};
const IconKind kKinds[] = {{"PPanelAppearFileAttach", 4, &gAttachIcon},
                           {"PPanelAppearSound", 2, &gSoundIcon},
                           {"PPanelAppearText", 1, &gNoteIcon}};

// An unknown id falls back to the last row, the note, so the order of kKinds matters.
const IconKind& KindOf(const char* panelId) {
  for (const IconKind& kind : kKinds)
    if (std::strcmp(kind.panelId, panelId) == 0) return kind;
  return kKinds[2];
}

std::u16string Units(const TextString* text) {
  std::u16string units;
  for (std::int32_t i = 0; i < TextString::GetCharCount(text); ++i)
    units.push_back(static_cast<char16_t>(TextString::GetCharAt(text, i)));
  return units;
}

}  // namespace

CZDMIconPropsPanel::CZDMIconPropsPanel(const char* panelId)
    : CZDMVidadiPropsPanel(kIconLayout, IDS_ICONPROPSPANEL_TITLE, gHost.core->InternAtom(panelId)),
      kindMask_(KindOf(panelId).mask),
      iconKey_(KindOf(panelId).key) {}

void CZDMIconPropsPanel::CollectProperties(std::vector<SXAtom>& keys) {
  // Asks for the icon keys of all three kinds, whichever kind this panel edits; gInReplyTo is
  // there so that Refresh can recognise replies.
  for (CachedAtom* key :
       {&gAttachIcon, &gInReplyTo, &gNoteIcon, &gSoundIcon, &gStrokeColor, &gOpacity})
    keys.push_back(key->Get());
}

void CZDMIconPropsPanel::CollectSubtypes(std::vector<SXAtom>& subtypes) {
  for (const char* subtype : {"FileAttachment", "Sound", "Text"})
    subtypes.push_back(gHost.core->InternAtom(subtype));
}

void CZDMIconPropsPanel::CreateItems() {
  list_ = GetItem(kListCode);
  stroke_ = std::make_unique<CPropsColorButton>(*this, GetItem(kStrokeCode), gStrokeColor);
  opacity_ =
      std::make_unique<CPropsOpacityControl>(*this, GetItem(kSliderCode), GetItem(kNumberCode));
  SetItemsReady();
}

void CZDMIconPropsPanel::FillList() {
  CIconCatalog* catalog = CIconCatalog::Instance();
  // The list is filled once. While there is no catalogue it stays empty, and the next Refresh
  // tries again.
  if (catalog == nullptr || !entries_.empty()) return;
  catalog->ListNames(names_);
  for (std::size_t i = 0; i < names_.size(); ++i) {
    std::uint32_t mask = 0;
    // The mask is a set of bits. With kindMask_ 4, an icon of mask 5 is offered (5 & 4 is 4) and
    // one of mask 3 is skipped (3 & 4 is 0).
    if (!catalog->GetKindMask(names_[i].get(), mask) || (mask & kindMask_) == 0) continue;
    const CTextStringPtr shown(TextString::Create(nullptr, TextString::GetKind(names_[i].get())));
    // An icon without a display name is listed under its catalogue name.
    if (!catalog->GetDisplayName(names_[i].get(), shown.get())) *shown.get() = *names_[i].get();
    AddZDMListEntry(list_, Units(shown.get()), false);
    // Pushed together with the list entry so that positions agree: if names 2 and 5 match,
    // entries_ is {2, 5} and list position 1 means name 5.
    entries_.push_back(i);
  }
}

void CZDMIconPropsPanel::DrawIcons() {
  CIconCatalog* catalog = CIconCatalog::Instance();
  if (catalog == nullptr || selection().empty()) return;
  ColorValue color{};
  SetColorValue(color, kColorRGB, Fixed{}, Fixed{}, Fixed{}, Fixed{});  // comments that disagree
  if (CAgg stroke = ReadKey(gStrokeColor.Get()); stroke.GetKind() == kAggColor)
    color = stroke.AsColor();
  // Rendering every cell again is skipped while the colour stays the same; Refresh can therefore
  // call this each time.
  if (drawnIn_ && ColorValuesEqual(&*drawnIn_, &color)) return;
  drawnIn_ = color;
  const PDDoc doc = selection().front()->GetDocument();
  const IZDMList list = list_.GetList();
  for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
    const VerdIcon icon =
        catalog->RenderIconCell(doc, names_[entries_[entry]].get(), color, kCellSize, kCellSize);
    SetZDMEntryIcon(list.IndexEntry(static_cast<std::int32_t>(entry)), icon);
    if (icon != nullptr) gHost.verdViewUI->ReleaseIcon(icon);  // the entry keeps a copy
  }
}

void CZDMIconPropsPanel::Refresh() {
  if (!itemsReady()) return;
  // The order counts: DrawIcons walks the entries_ that FillList builds.
  FillList();
  DrawIcons();
  CAgg icon = ReadKey(iconKey_->Get());
  CAgg reply = ReadKey(gInReplyTo.Get());
  const bool isReply = reply.GetKind() != kAggEmpty && !TextString::IsEmpty(reply.AsTextString());
  const IZDMList list = list_.GetList();
  // Clearing first leaves nothing selected when the comments differ or name an icon the list
  // lacks.
  for (std::int32_t i = 0; list && i < list.NumberOfEntries(); ++i)
    SelectZDMEntry(list.IndexEntry(i), false);
  if (icon.GetKind() != kAggEmpty) {
    const TextString* wanted = icon.AsTextString();
    for (std::size_t entry = 0; entry < entries_.size(); ++entry)
      if (TextString::Compare(names_[entries_[entry]].get(), wanted) == 0) {
        SelectZDMListEntry(list_, static_cast<std::int32_t>(entry));
        break;
      }
  }
  // For a reply the icon and the opacity are locked, but the colour stays editable.
  list_.SetEnabled(editable() && !isReply);
  stroke_->Refresh(editable());
  opacity_->Refresh(editable() && !isReply);
}

void CZDMIconPropsPanel::ItemChanged(IZDMItem item, ZDMNotifier notifier, std::int32_t code) {
  // These go on before the user-change test below, since the opacity control receives the notifier
  // itself.
  if (code == kSliderCode || code == kNumberCode) {
    opacity_->ItemChanged(item, notifier);
    return;
  }
  if (code != kListCode || notifier == nullptr || !IsUserChange(notifier)) return;
  const std::int32_t index = GetCurrentZDMEntry(list_).GetIndex();
  // Covers a list with no current entry as well as a position beyond entries_.
  if (index < 0 || index >= static_cast<std::int32_t>(entries_.size())) return;
  const TextString* chosen = names_[entries_[static_cast<std::size_t>(index)]].get();
  CAgg current = ReadKey(iconKey_->Get());
  // Choosing the icon already shared writes nothing; with differing icons the value is empty, so
  // any choice is written.
  if (current.GetKind() != kAggEmpty && TextString::Compare(current.AsTextString(), chosen) == 0)
    return;
  WriteKey(iconKey_->Get(), CAgg(chosen));
}

}  // namespace vidadi
