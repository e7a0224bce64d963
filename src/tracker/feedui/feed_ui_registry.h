#pragma once
// FeedUIRegistry: the one registry of feed user interfaces (panels), by
// name (a driver's URL or a UI URN), in key order. It owns what is
// registered; the default panel answers for names nothing is registered
// under. It knows the panel active in the tracker's pane and tells its
// observers (the tracker window) when panels come or are replaced.
// Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tracker/feedui/rss_feed_ui.h"

namespace vidadi {

/// Told of the registry's changes; the tracker window is one.
class CRSSFeedUIObserver {
 public:
  virtual void PanelAdded(const std::string& name) = 0;
  virtual void PanelReplaced(const std::string& name) = 0;

 protected:
  ~CRSSFeedUIObserver() = default;
};

class FeedUIRegistry {
 public:
  static FeedUIRegistry& Instance();

  /// Stores the UI under its name. One registered under it already is
  /// deactivated (when active), told WillUnload and deleted, and observers hear
  /// PanelReplaced; otherwise the new UI's DidLoad runs and observers hear
  /// PanelAdded. Null is refused (kErrBadParameter).
  void Register(const std::string& name, std::unique_ptr<CRSSFeedUI> ui);
  /// Takes the UI registered under the name away (deactivated, told
  /// WillUnload, deleted once observers heard PanelReplaced); its feeds get the default panel.
  /// Answers whether there was one.
  bool Remove(const std::string& name);
  /// Tells every registered UI WillUnload, once, while scripts still run:
  /// the program is quitting (its script engine goes before the plug-in);
  /// then each lets its script objects go (ReleaseScripts). From then on no
  /// UI is told again.
  void TellUnloading();
  /// Deactivates, tells WillUnload (unless TellUnloading did) and deletes
  /// every registered UI (at unload).
  void Clear();

  /// The registered names in key order (the default panel is not listed).
  std::vector<std::string> GetNames() const;
  /// The UI registered under the name, else the default one.
  CRSSFeedUI& Get(const std::string& name);
  CRSSFeedUI& GetDefaultUI();
  /// Whether a name has a panel of its own.
  bool Has(const std::string& name) const { return uis_.count(name) != 0; }

  /// Makes a panel the active one; the one active before is deactivated.
  void SetActive(CRSSFeedUI* ui);
  CRSSFeedUI* active() const { return active_; }
  /// Every panel forgets the pane (the tracker window closes).
  void DetachAll();

  void AddObserver(CRSSFeedUIObserver* observer);
  void RemoveObserver(CRSSFeedUIObserver* observer);

 private:
  FeedUIRegistry();
  ~FeedUIRegistry();

  std::map<std::string, std::unique_ptr<CRSSFeedUI>> uis_;
  std::unique_ptr<CRSSFeedUI> default_;
  CRSSFeedUI* active_ = nullptr;
  std::vector<CRSSFeedUIObserver*> observers_;
  bool unloadTold_ = false;
};

}  // namespace vidadi
