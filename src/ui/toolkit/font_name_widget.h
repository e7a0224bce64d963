#pragma once
// The font pop-up of property panels: the standard fonts of form
// appearances, then the fonts installed with the host, then every other
// system font, each part after a separator; the choice is given and read
// back as a font name atom. CFontNameWidget holds the lists and the choice;
// CZDMFontNameWidget shows them in a pop-up or list item of a dialog.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/toolkit/zdm_handles.h"
#include "verd_font_types.h"
#include "verd_types.h"

namespace vidadi {

/// One offered font.
struct FontNameEntry {
  SXAtom font = kNullAtom;  // what the panel stores
  std::u16string displayName;
  PDSysFont sysFont = nullptr;      // system fonts only
  SXAtom resourceName = kNullAtom;  // standard fonts only ("Helv")
};

/// Which parts a font list offers.
enum FontListOption : std::uint32_t {
  kFontListStandard = 0x1000000,  // the standard fonts, in their table's order (no CJK)
  kFontListSystem = 0x2000000,    // the host's fonts, then the other system fonts, sorted
};

class CFontNameWidget {
 public:
  explicit CFontNameWidget(std::uint32_t options) : options_(options) {}
  virtual ~CFontNameWidget() = default;
  CFontNameWidget(const CFontNameWidget&) = delete;
  CFontNameWidget& operator=(const CFontNameWidget&) = delete;

  /// The font of an entry; kNullAtom for a separator or no entry.
  SXAtom FontAtIndex(std::int32_t index) const;
  /// Selects the first entry of the font; a font no entry offers leaves
  /// nothing selected, so no other font is shown in its place.
  void SelectFont(SXAtom font);
  void ClearSelection() { Deselect(); }
  /// True for the fonts installed together with the host.
  static bool IsHostInstalledFont(SXAtom font);

  const std::vector<FontNameEntry>& standardFonts() const { return standard_; }
  const std::vector<FontNameEntry>& hostFonts() const { return host_; }
  const std::vector<FontNameEntry>& systemFonts() const { return system_; }

 protected:
  /// Builds the lists and fills the control; subclasses call it once their
  /// control is ready.
  void BuildLists();
  void FillEntries();

  virtual void ClearEntries() = 0;
  virtual void AddEntry(const std::u16string& displayName, const FontNameEntry* entry) = 0;
  virtual void AddSeparator() = 0;
  virtual const FontNameEntry* EntryAt(std::int32_t index) const = 0;
  virtual std::int32_t CountEntries() const = 0;
  virtual std::int32_t SelectedIndex() const = 0;
  virtual void SelectIndex(std::int32_t index) = 0;
  virtual void Deselect() = 0;

 private:
  void BuildStandardFonts();
  void BuildSystemFonts();
  static bool AddSystemFont(PDSysFont font, void* clientData);
  bool ListSystemFont(PDSysFont font);

  std::vector<FontNameEntry> standard_;
  std::vector<FontNameEntry> host_;
  std::vector<FontNameEntry> system_;
  std::uint32_t options_;
};

/// The font list in a pop-up or list item; entries carry their records.
class CZDMFontNameWidget : public CFontNameWidget {
 public:
  CZDMFontNameWidget(const IZDMItem& item, std::uint32_t options);

 protected:
  void ClearEntries() override;
  void AddEntry(const std::u16string& displayName, const FontNameEntry* entry) override;
  void AddSeparator() override;
  const FontNameEntry* EntryAt(std::int32_t index) const override;
  std::int32_t CountEntries() const override;
  std::int32_t SelectedIndex() const override;
  void SelectIndex(std::int32_t index) override;
  void Deselect() override;

 private:
  IZDMItem item_;
};

}  // namespace vidadi
