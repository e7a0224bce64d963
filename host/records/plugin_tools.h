#pragma once
// The tool records plug-ins registered. Windows add a tool for each and
// hear of later registrations and withdrawals. Main thread only.

#include <functional>
#include <vector>

#include "verd_tool_record.h"

namespace verdant {

class PluginTools {
 public:
  using Listener = std::function<void(VerdToolRecord* record, bool added)>;

  static void Register(VerdToolRecord* record);
  static void Unregister(VerdToolRecord* record);
  static bool IsRegistered(const VerdToolRecord* record);
  static const std::vector<VerdToolRecord*>& records();

  /// Listeners hear every change until removed by the id answered here.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

/// The record's type atom; kErrBadParameter for an unregistered record and
/// kErrGeneral for one that gives no type.
SXAtom ToolRecordType(VerdToolRecord* record);

}  // namespace verdant
