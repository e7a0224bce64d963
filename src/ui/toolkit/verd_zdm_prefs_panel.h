#pragma once
// CVerdZDMPrefsPanel: the base of the plug-in's pages in the host's
// Preferences window. Constructing one registers its page; the host builds
// it from the plug-in's dialog layout the first time the page shows, moving
// the layout's item 'root' into the page, and calls Validate and Apply when
// the window is confirmed. Destroying the object withdraws the page.

#include <array>

#include "string_ids.h"
#include "ui/toolkit/zdm_handles.h"
#include "verd_prefs_panel.h"

namespace vidadi {

class CVerdZDMPrefsPanel {
 public:
  /// The page's title string, its dialog layout and the atom the host orders
  /// pages by.
  CVerdZDMPrefsPanel(StringId title, std::int32_t resource, SXAtom atom);
  virtual ~CVerdZDMPrefsPanel();
  CVerdZDMPrefsPanel(const CVerdZDMPrefsPanel&) = delete;
  CVerdZDMPrefsPanel& operator=(const CVerdZDMPrefsPanel&) = delete;

  /// Builds the page into the host's page item and reports its size.
  virtual void Build(QITItem page, VerdPrefsPanelRect* rect);
  virtual void Show();
  virtual void Hide();
  /// Fills the items from the preferences (after Build).
  virtual void LoadValues() = 0;
  /// False keeps the window open on this page.
  virtual bool Validate() = 0;
  /// Stores the items' values.
  virtual void Apply() = 0;
  /// The window closes: forget the items (the host destroys them).
  virtual void DestroyItems() = 0;

  /// The page's item with a four-character code, or a null item.
  IZDMItem ItemByCode(std::int32_t code) const;
  bool built() const { return built_; }
  const char* title() const { return title_.data(); }

 private:
  static CVerdZDMPrefsPanel& Of(void* clientData) {
    return *static_cast<CVerdZDMPrefsPanel*>(clientData);
  }

  std::array<char, 256> title_{};
  std::int32_t resource_;
  QITItem root_ = nullptr;
  VerdPrefsPanelRecord record_{};
  bool built_ = false;
};

}  // namespace vidadi
