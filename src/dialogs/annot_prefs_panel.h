#pragma once
// CZDMAnnotPrefs: the "Commenting" page of the host's Preferences window.
// It shows and stores the commenting preferences kept in three places: the
// plug-in's own store, the host's numbered preferences and the host's
// "VXGeneral" switches.

#include <memory>

#include "ui/toolkit/base_zdm_item.h"
#include "ui/toolkit/verd_zdm_prefs_panel.h"

namespace vidadi {

class CZDMAnnotPrefs;

/// The opacity field: what the user types joins its list and is selected.
class CAnnotPrefsPopUpItem : public BaseZDMItem {
 public:
  CAnnotPrefsPopUpItem(ZDMItem item, CZDMAnnotPrefs* panel) : BaseZDMItem(item, panel) {}
  void Notify(IZDMNotifier notifier) override;
  /// Selects the entry of the value shown, adding one when none has it.
  void SyncOpacityPopup();
};

class CZDMAnnotPrefs : public CVerdZDMPrefsPanel {
 public:
  CZDMAnnotPrefs();
  ~CZDMAnnotPrefs() override;

  void LoadValues() override;
  bool Validate() override { return true; }
  void Apply() override;
  void DestroyItems() override;

 private:
  void LoadTextSize();
  void LoadOpacity();
  void ApplyTextSize();

  CAnnotPrefsPopUpItem* opacity_ = nullptr;
};

/// The init and unload steps that make and delete the one page.
bool CreateCommentingPrefsPanel();
bool DestroyCommentingPrefsPanel();

}  // namespace vidadi
