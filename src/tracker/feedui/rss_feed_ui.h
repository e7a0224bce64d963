#pragma once
// CRSSFeedUI: the base of the feed user interfaces (drivers) that the feed
// registry keeps by name. This build uses what the organizer's task menu
// asks of a driver: its name, its workflow-initiation menu and what it does
// as it is loaded or replaced. Main thread only.

#include <string>

#include "verd_menus.h"

namespace vidadi {

class CRSSFeedUI {
 public:
  /// The UI registered under `name` (its driver URL).
  explicit CRSSFeedUI(std::string name);
  virtual ~CRSSFeedUI() = default;
  CRSSFeedUI(const CRSSFeedUI&) = delete;
  CRSSFeedUI& operator=(const CRSSFeedUI&) = delete;

  /// The UI's name (a copy).
  virtual std::string GetName() const;
  /// The driver's menu of workflows it can start, as a new reference the
  /// caller releases (VerdView.ReleaseMenu); null when it offers none, as
  /// the base does.
  virtual VerdMenu GetInitiateMenu();
  /// Told once it is registered (not when it replaced another).
  virtual void DidLoad() {}
  /// Told when another UI replaces it, or the registry empties.
  virtual void Deactivate() {}

 private:
  std::string name_;
};

}  // namespace vidadi
