#pragma once
// FeedUIRegistry: the one registry of feed user interfaces, by name (a
// driver's URL), in key order. It owns what is registered; the default UI
// answers for names nothing is registered under. Main thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rss_feed_ui.h"

namespace vidadi {

class FeedUIRegistry {
 public:
  static FeedUIRegistry& Instance();

  /// Stores the UI under its name. One registered under it already is
  /// deactivated and deleted; otherwise the new UI's DidLoad runs. Null is
  /// refused (kErrBadParameter).
  void Register(const std::string& name, std::unique_ptr<CRSSFeedUI> ui);
  /// Deactivates and deletes every registered UI (at unload).
  void Clear();

  /// The registered names in key order.
  std::vector<std::string> GetNames() const;
  /// The UI registered under the name, else the default one.
  CRSSFeedUI& Get(const std::string& name);
  CRSSFeedUI& GetDefaultUI();

 private:
  FeedUIRegistry();
  ~FeedUIRegistry();

  std::map<std::string, std::unique_ptr<CRSSFeedUI>> uis_;
  std::unique_ptr<CRSSFeedUI> default_;
};

/// Whether a driver name is of the kinds the task menus list: "local://"
/// or "urn://" names.
bool IsLocalOrUrnUrl(const std::string& name);

}  // namespace vidadi
