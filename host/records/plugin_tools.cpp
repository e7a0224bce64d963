/*
 * Keeps one process-wide list of registered tool records, in order of registration, and tells the
 * listeners of each change. The list holds bare pointers, so a plug-in must keep its record alive
 * until it unregisters it. ToolRecordType consults the list before it calls into a record.
 */
#include "host/records/plugin_tools.h"

#include <algorithm>
#include <map>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

struct Registry {
  std::vector<VerdToolRecord*> records;
  std::map<int, PluginTools::Listener> listeners;
  int nextId = 1;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

void Tell(VerdToolRecord* record, bool added) {
  // A listener may remove itself while told: tell a copy.
  const auto listeners = TheRegistry().listeners;
  for (const auto& [id, listener] : listeners) listener(record, added);
}

}  // namespace

void PluginTools::Register(VerdToolRecord* record) {
  if (record == nullptr || record->size < sizeof(VerdToolRecord))
    RaiseError(kErrBadParameter, "registering a tool: the record is null or too small");
  // A second registration does nothing, so listeners hear of a record once and a single Unregister
  // removes it.
  if (IsRegistered(record)) return;
  TheRegistry().records.push_back(record);
  Tell(record, true);
}

void PluginTools::Unregister(VerdToolRecord* record) {
  auto& records = TheRegistry().records;
  const auto found = std::find(records.begin(), records.end(), record);
  if (found == records.end()) return;
  // Erased before the listeners are told, so IsRegistered already answers false inside them.
  records.erase(found);
  Tell(record, false);
}

bool PluginTools::IsRegistered(const VerdToolRecord* record) {
  const auto& records = TheRegistry().records;
  return std::find(records.begin(), records.end(), record) != records.end();
}

const std::vector<VerdToolRecord*>& PluginTools::records() { return TheRegistry().records; }

// A new listener is not told of records already present; it must read records() for those. Ids
// count up from 1 and are not reused after a removal.
int PluginTools::AddListener(Listener listener) {
  Registry& registry = TheRegistry();
  registry.listeners.emplace(registry.nextId, std::move(listener));
  return registry.nextId++;
}

void PluginTools::RemoveListener(int id) { TheRegistry().listeners.erase(id); }

SXAtom ToolRecordType(VerdToolRecord* record) {
  if (!PluginTools::IsRegistered(record))
    RaiseError(kErrBadParameter, "asking a tool's type: the tool record is not registered");
  if (record->GetType == nullptr)
    RaiseError(kErrGeneral, "asking a tool's type: the tool record gives no type");
  return record->GetType(record);
}

}  // namespace verdant
