#pragma once
// DriverCalls: how a script feed panel calls the methods of its driver and
// of the objects the driver hands it (menu items, tool buttons): inside an
// engine request and an internal event, within a time limit of their own.
// A call that fails is reported on the script console with the panel's name
// and the method's; a driver that runs out of time, or keeps failing, is set
// aside and its panel answers as the default panel from then on.
//
// Owned by its panel; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/script/qs_val.h"
#include "qshft_table.h"

namespace vidadi {

/// The longest a driver method may run, in seconds of the main thread's
/// processor time (what the engine's limit counts).
inline constexpr double kDriverCallSeconds = 2.0;
/// Failed calls after which a driver is set aside.
inline constexpr std::int32_t kDriverFailuresAllowed = 8;

class DriverCalls {
 public:
  /// `panelName` names the panel in reports.
  explicit DriverCalls(std::string panelName) : panelName_(std::move(panelName)) {}

  /// Whether the object's property `name` holds a function (false once the
  /// driver is set aside).
  bool HasMethod(QSHFTObject object, const char* name) const;
  /// Calls object.name(args...) into `result`. False when there is no such
  /// method, the driver is set aside or the call failed (then reported).
  bool Call(QSHFTObject object, const char* name, const std::vector<QSHFTValue>& args,
            CQS::Val& result);

  bool setAside() const { return setAside_; }
  std::int32_t failures() const { return failures_; }
  /// The last failure's report line ("" before any).
  const std::string& lastReport() const { return lastReport_; }

 private:
  void Report(const std::string& method, const std::string& why, bool timedOut);

  std::string panelName_;
  std::int32_t failures_ = 0;
  bool setAside_ = false;
  std::string lastReport_;
};

/// A script value read from a property of an object; empty when it has none
/// or reading it failed (the error is dropped: a missing member reads so).
CQS::Val ReadProperty(QSHFTObject object, const char* name);
/// The property as UTF-8 text; "" unless it is a string.
std::string ReadString(QSHFTObject object, const char* name);

}  // namespace vidadi
