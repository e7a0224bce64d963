/*
 * Gathers the fonts a pop-up offers and maps between its entries and font name atoms. BuildLists
 * fills up to three vectors, standard, host and other system fonts, and FillEntries then adds an
 * entry for each record with a pointer to that record as user data. Reading a choice follows that
 * pointer back to the atom, and selecting a font searches the entries for it. Since the entries
 * point into the vectors, the lists must be complete before filling, and rebuilding them calls for
 * another FillEntries.
 */
#include "ui/toolkit/font_name_widget.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "appearance/fonts/sys_font_names.h"
#include "core/fonts/standard_fonts.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "ui/toolkit/zdm_item_text.h"

namespace vidadi {

namespace {

// The faces installed with the host (its stand-ins for the standard fonts
// and their companions), by PostScript name.
constexpr std::array<std::string_view, 33> kHostFonts = {
    "C059-BdIta",
    "C059-Bold",
    "C059-Italic",
    "C059-Roman",
    "NimbusMonoPS-Bold",
    "NimbusMonoPS-BoldItalic",
    "NimbusMonoPS-Italic",
    "NimbusMonoPS-Regular",
    "NimbusRoman-Bold",
    "NimbusRoman-BoldItalic",
    "NimbusRoman-Italic",
    "NimbusRoman-Regular",
    "NimbusSans-Bold",
    "NimbusSans-BoldItalic",
    "NimbusSans-Italic",
    "NimbusSans-Regular",
    "NimbusSansNarrow-Bold",
    "NimbusSansNarrow-BoldOblique",
    "NimbusSansNarrow-Oblique",
    "NimbusSansNarrow-Regular",
    "P052-Bold",
    "P052-BoldItalic",
    "P052-Italic",
    "P052-Roman",
    "URWBookman-Demi",
    "URWBookman-DemiItalic",
    "URWBookman-Light",
    "URWBookman-LightItalic",
    "URWGothic-Book",
    "URWGothic-BookOblique",
    "URWGothic-Demi",
    "URWGothic-DemiOblique",
    "Z003-MediumItalic",
};
// Never offered: the host draws Symbol and ZapfDingbats with these, and the
// standard part already offers both under their own names.
constexpr std::array<std::string_view, 2> kNeverListed = {"StandardSymbolsPS", "D050000L"};

// Copies the text, so the result stays valid after the CHostText is gone; null from the host
// becomes an empty string.
std::u16string Units(const CHostText& text) {
  const char16_t* units = gHost.sxExtra->TextUnicode(text.get());
  return units == nullptr ? std::u16string{} : std::u16string(units);
}

// Returns a view of the host's own characters without copying them; a null atom or a null answer
// gives an empty view.
std::string_view AtomText(SXAtom atom) {
  const char* text = atom == kNullAtom ? nullptr : gHost.core->AtomText(atom);
  return text == nullptr ? std::string_view{} : std::string_view(text);
}

/// Case-blind for the Latin letters, so "arial" sorts beside "Arial".
bool DisplayLess(const FontNameEntry& a, const FontNameEntry& b) {
  // Only A to Z are folded, by adding 32: u'A' (65) becomes u'a' (97). Other characters, accented
  // capitals included, compare by their code unit.
  const auto fold = [](char16_t c) -> char16_t { return c >= u'A' && c <= u'Z' ? c + 32 : c; };
  return std::lexicographical_compare(a.displayName.begin(), a.displayName.end(),
                                      b.displayName.begin(), b.displayName.end(),
                                      [&](char16_t x, char16_t y) { return fold(x) < fold(y); });
}

/// Sorted by display name, each display name once (the first after sorting).
void SortAndDropRepeats(std::vector<FontNameEntry>& list) {
  // Stable, so fonts with the same display name stay in the order the host listed them and the
  // erase below keeps the earlier one.
  std::stable_sort(list.begin(), list.end(), DisplayLess);
  list.erase(std::unique(list.begin(), list.end(),
                         [](const FontNameEntry& a, const FontNameEntry& b) {
                           // Compares exactly, unlike the sort: "arial" and "Arial" sort side by
                           // side but both stay.
                           return a.displayName == b.displayName;
                         }),
             list.end());
}

}  // namespace

bool CFontNameWidget::IsHostInstalledFont(SXAtom font) {
  const std::string_view name = AtomText(font);
  return std::find(kHostFonts.begin(), kHostFonts.end(), name) != kHostFonts.end();
}

// The options are separate bits, so both parts can be asked for together; the vectors of a part
// not asked for are left alone.
void CFontNameWidget::BuildLists() {
  if ((options_ & kFontListStandard) != 0) BuildStandardFonts();
  if ((options_ & kFontListSystem) != 0) BuildSystemFonts();
}

void CFontNameWidget::BuildStandardFonts() {
  standard_.clear();
  for (std::int32_t i = 0; i < GetStandardFontCount(); ++i) {
    const SXAtom resource = GetStandardFontResourceName(i);
    // A null atom marks an index without a usable resource, and the CJK fonts are left out of this
    // list on purpose.
    if (resource == kNullAtom || IsCJKStandardResourceName(resource)) continue;
    CHostText shown;
    if (!GetStandardFontDisplayName(resource, shown.get())) continue;
    // The entry stores the base font name as its font, and the resource name separately; the
    // system font handle stays null.
    standard_.push_back({BaseFontFromResourceName(resource), Units(shown), nullptr, resource});
  }
}

void CFontNameWidget::BuildSystemFonts() {
  system_.clear();
  host_.clear();
  // One walk fills both system_ and host_, so both are cleared before it and sorted only once it
  // has ended.
  gHost.pdSysFont->EnumerateFonts(&CFontNameWidget::AddSystemFont, this);
  SortAndDropRepeats(system_);
  SortAndDropRepeats(host_);
}

// Static because the host takes a plain function pointer; the widget travels as clientData. The
// result of ListSystemFont is dropped, so neither a skipped nor a failing font ends the walk.
bool CFontNameWidget::AddSystemFont(PDSysFont font, void* clientData) {
  // A font whose names cannot be read is left out; the walk goes on.
  Guarded(false, WarnOnError("read a font's names", ""),
          [&] { return static_cast<CFontNameWidget*>(clientData)->ListSystemFont(font); });
  return true;
}

bool CFontNameWidget::ListSystemFont(PDSysFont font) {
  CFontNameWidget& widget = *this;
  const SXAtom name = gHost.pdSysFont->NameAtom(font);
  const std::string_view text = AtomText(name);
  if (text.empty() ||
      std::find(kNeverListed.begin(), kNeverListed.end(), text) != kNeverListed.end())
    return true;
  CHostText shown;
  GetSysFontDisplayName(font, shown.get());
  std::u16string displayName = Units(shown);
  // A font without a display name would be a blank line in the pop-up, so it is skipped.
  if (displayName.empty()) return true;
  (IsHostInstalledFont(name) ? widget.host_ : widget.system_)
      .push_back({name, std::move(displayName), font, kNullAtom});
  return true;
}

// With both options, two standard, one host and three system fonts give entries 0-1, a separator
// at 2, the host font at 3, a separator at 4 and the system fonts at 5-7. A separator is added
// even after an empty part. The loops must bind by reference, because the address of each record
// is stored in its entry.
void CFontNameWidget::FillEntries() {
  ClearEntries();
  if ((options_ & kFontListStandard) != 0) {
    for (const FontNameEntry& entry : standard_) AddEntry(entry.displayName, &entry);
    AddSeparator();
  }
  if ((options_ & kFontListSystem) != 0) {
    for (const FontNameEntry& entry : host_) AddEntry(entry.displayName, &entry);
    AddSeparator();
    for (const FontNameEntry& entry : system_) AddEntry(entry.displayName, &entry);
  }
}

SXAtom CFontNameWidget::FontAtIndex(std::int32_t index) const {
  const FontNameEntry* entry = EntryAt(index);
  return entry == nullptr ? kNullAtom : entry->font;
}

// Keeps the current entry when it already has this font. If a font is offered at 3 and at 9 and 9
// is selected, the selection does not jump to 3.
void CFontNameWidget::SelectFont(SXAtom font) {
  if (const std::int32_t selected = SelectedIndex(); selected >= 0 && FontAtIndex(selected) == font)
    return;
  // Separators also read as kNullAtom, so without this test a null font would select the first
  // separator instead of clearing the choice.
  if (font != kNullAtom)
    for (std::int32_t i = 0; i < CountEntries(); ++i)
      if (FontAtIndex(i) == font) {
        SelectIndex(i);
        return;
      }
  ClearSelection();
}

// The lists are built here and not in the base constructor, because FillEntries calls virtual
// methods that have no implementation until this class is under construction. item_ is set before
// that, as those methods work on it.
CZDMFontNameWidget::CZDMFontNameWidget(const IZDMItem& item, std::uint32_t options)
    : CFontNameWidget(options), item_(item) {
  BuildLists();
  FillEntries();
}

void CZDMFontNameWidget::ClearEntries() { ClearZDMListItem(item_); }

// The entry borrows the record, which belongs to the widget's vectors. The const_cast is needed
// only because user data is not const; EntryAt reads it back as const.
void CZDMFontNameWidget::AddEntry(const std::u16string& displayName, const FontNameEntry* entry) {
  AddZDMListEntry(item_, displayName, false).SetUserData(const_cast<FontNameEntry*>(entry));
}

void CZDMFontNameWidget::AddSeparator() { AppendZDMSeparatorEntry(item_); }

// Null when the index has no entry, or when the entry carries no record.
const FontNameEntry* CZDMFontNameWidget::EntryAt(std::int32_t index) const {
  const IZDMEntry entry = item_.GetList().IndexEntry(index);
  return entry ? static_cast<const FontNameEntry*>(entry.GetUserData()) : nullptr;
}

std::int32_t CZDMFontNameWidget::CountEntries() const { return item_.GetList().NumberOfEntries(); }

// -1 stands for no selection, which SelectFont checks for before it looks up the font.
std::int32_t CZDMFontNameWidget::SelectedIndex() const {
  const IZDMEntry current = GetCurrentZDMEntry(item_);
  return current ? current.GetIndex() : -1;
}

// Accepts the -1 of SelectedIndex, so a saved selection can be put back even when it was empty.
void CZDMFontNameWidget::SelectIndex(std::int32_t index) {
  if (index < 0) {
    Deselect();
  } else {
    SelectZDMListEntry(item_, index);
  }
}

// Does nothing when no entry is current.
void CZDMFontNameWidget::Deselect() {
  if (const IZDMEntry current = GetCurrentZDMEntry(item_)) current.Select(false);
}

}  // namespace vidadi
