#pragma once
// CZDMCollPrefs: the "Reviewing" page of the host's Preferences window:
// where shared-review comments are kept (the collaboration manager's
// default store kind and its settings), the list of review servers, the
// review switches of the plug-in and how often the review tracker and an
// open review look for new comments. The page follows the manager, so a
// script that changes the settings while it is open shows at once.
//
// Owner: the plug-in's init step (one page, deleted at unload). Main thread.

#include <memory>
#include <string>
#include <vector>

#include "core/agg/agg.h"
#include "review/collab/collab_mgr.h"
#include "ui/toolkit/base_zdm_item.h"
#include "ui/toolkit/verd_zdm_prefs_panel.h"

namespace vidadi {

class CZDMCollPrefs;

/// An item of the page whose user changes the page hears of.
class CCollPrefsItem : public BaseZDMItem {
 public:
  using Reaction = void (CZDMCollPrefs::*)();
  CCollPrefsItem(ZDMItem item, CZDMCollPrefs* panel, Reaction reaction)
      : BaseZDMItem(item, panel), reaction_(reaction) {}
  void Notify(IZDMNotifier notifier) override;

 private:
  Reaction reaction_;
};

/// One of the interval sliders: its steps, its label and where the value lives.
struct CollSliderSteps;

class CZDMCollPrefs : public CVerdZDMPrefsPanel, public CVXCollabMgrObserver {
 public:
  CZDMCollPrefs();
  ~CZDMCollPrefs() override;

  void LoadValues() override;
  bool Validate() override;
  void Apply() override;
  void DestroyItems() override;

  // CVXCollabMgrObserver
  void OnDefaultStoreChanged() override;
  void OnStoreSettingsChanged(const std::string& kind) override;

  // Reactions of the items.
  void RefreshStoreItems();
  void BrowseForFolder();
  void RemoveSelectedServer();
  void RunAutoConfiguration();
  /// Lets the how-to pages of reviews open by themselves again.
  void ResetHowToPages();
  void UpdateSliderLabels();

  /// The settings text the page would store for the selected kind, and
  /// whether it is acceptable (a WebDAV kind needs an http or https URL).
  bool CollectStoreSettings(std::string& kind, std::string& settings) const;

 private:
  void FillStoreKinds();
  void FillServerList();
  void LoadSlider(const CollSliderSteps& slider);
  void ApplySlider(const CollSliderSteps& slider);
  std::string SelectedKind() const;

  std::vector<std::unique_ptr<CCollPrefsItem>> items_;
  std::string pendingFolder_;
  CAgg servers_;
  bool initialised_ = false;
  bool observing_ = false;
};

/// The settings text of a WebDAV server as stored: spaces and controls
/// taken out, characters a URL cannot hold percent-encoded (escapes already
/// there kept), a final "/" added. False when it is no http or https URL.
bool NormalizeDavURL(const std::string& typed, std::string& url);

/// The init and unload steps that make and delete the one page.
bool CreateReviewingPrefsPanel();
bool DestroyReviewingPrefsPanel();

}  // namespace vidadi
