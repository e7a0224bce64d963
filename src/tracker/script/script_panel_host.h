#pragma once
// ScriptPanelHost: what the menus, tool buttons and views that a feed
// panel's driver describes need of their panel. The script feed panel
// implements it. Main thread only.

#include <cstdint>
#include <string>

#include "core/script/qs_val.h"
#include "qshft_table.h"
#include "tracker/script/driver_calls.h"

namespace vidadi {

class ScriptPanelHost {
 public:
  virtual DriverCalls& calls() = 0;
  /// The engine of the driver.
  virtual QSHFTContext engine() const = 0;
  /// The selection object of the current selection (with the current group
  /// when `withGroup`); the empty value when no feed is selected.
  virtual CQS::Val SelectionArgument(bool withGroup) = 0;
  /// The selection object of what the last context menu was asked for; the
  /// empty value when it named no feed.
  virtual CQS::Val MenuArgument() = 0;
  /// Runs before a menu is built and after a menu command ran.
  virtual void AfterMenuCommand() {}
  /// What is selected: the feed ("" none), its item (-1 none), the group.
  virtual std::string SelectedFeedURL() const = 0;
  virtual std::int32_t SelectedItemIndex() const = 0;
  virtual std::string CurrentGroupText() const = 0;

 protected:
  ~ScriptPanelHost() = default;
};

}  // namespace vidadi
