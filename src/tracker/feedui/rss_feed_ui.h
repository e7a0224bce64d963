#pragma once
// CRSSFeedUI: the base of the feed user interfaces (drivers) that the feed
// registry keeps by name. This build uses what the organizer's task menu
// asks of a driver: its name, its workflow-initiation menu and what it does
// as it is loaded or replaced. Main thread only.

#include <string>

#include "qshft_table.h"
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

  // What review scripts ask a driver about starting a review (Collab.drivers).
  /// The driver's URL: the name it is registered under.
  virtual std::string GetDriverURL() const { return GetName(); }
  /// Texts about who starts the driver's reviews; the base has none.
  virtual std::string GetInitiatorName() { return {}; }
  virtual std::string GetInitiatorDefaultName() { return {}; }
  virtual std::string GetInitiatorText() { return {}; }
  /// Whether the driver can start the named workflow; the base cannot.
  virtual bool CanInitiateWorkflow(const std::string& /*workflow*/) { return false; }
  /// Fill the script value `result`; false when the driver has nothing to
  /// give (the base never has). `config` is a script value or null.
  virtual bool GetInitiatorConfig(QSHFTValue /*result*/) { return false; }
  virtual bool GetInitiatorSource(const std::string& /*reviewID*/, QSHFTValue /*config*/,
                                  QSHFTValue /*result*/) {
    return false;
  }
  virtual bool GetWorkspaceCreator(const std::string& /*reviewID*/, QSHFTValue /*config*/,
                                   QSHFTValue /*result*/) {
    return false;
  }

 private:
  std::string name_;
};

}  // namespace vidadi
