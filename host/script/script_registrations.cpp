/*
 * Stores what plug-ins register, in one instance for the whole process, and hands it out on
 * request in registration order. A string table is keyed by name, so a later registration replaces
 * an earlier one, while hooks simply add up and one registered twice is listed twice. Object hooks
 * are returned as copies, so a caller may loop over them while more are added; engineInitHooks
 * returns the live vector, which must not grow during such a loop.
 */
#include "host/script/script_registrations.h"

#include <algorithm>

#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Names must be equal in full; an empty class name finds only hooks registered with an empty one.
std::vector<ScriptObjectHook> OfClass(const std::vector<ScriptObjectHook>& hooks,
                                      std::string_view className) {
  std::vector<ScriptObjectHook> found;
  std::copy_if(hooks.begin(), hooks.end(), std::back_inserter(found),
               [&](const ScriptObjectHook& h) { return h.className == className; });
  return found;
}

void RequireHook(const void* hook, const char* operation) {
  if (hook == nullptr)
    RaiseError(kErrBadParameter, std::string("QSHFT.") + operation + ": no procedure");
}

}  // namespace

ScriptRegistrations& ScriptRegistrations::Instance() {
  static ScriptRegistrations registrations;
  return registrations;
}

void ScriptRegistrations::RegisterStringTable(std::string_view name, QSHFTStringProc provider,
                                              void* clientData) {
  RequireHook(reinterpret_cast<const void*>(provider), "RegisterStringTable");
  // Replacing in place keeps the table's position and name string: registering A, B, A leaves A,
  // B, with A's newer provider.
  for (auto& [tableName, table] : stringTables_)
    if (tableName == name) {
      table = ScriptStringTable{provider, clientData};
      return;
    }
  // A list node does not move when others are added, which keeps the pointers from StringTable and
  // StringTableNames valid.
  stringTables_.emplace_back(std::string(name), ScriptStringTable{provider, clientData});
}

void ScriptRegistrations::AddEngineInitHook(QSHFTEngineHook hook, void* clientData) {
  RequireHook(reinterpret_cast<const void*>(hook), "AddEngineInitHook");
  engineHooks_.push_back(ScriptEngineHook{hook, clientData});
}

void ScriptRegistrations::AddObjectInitHook(QSHFTObjectHook hook, std::string_view className,
                                            void* clientData) {
  RequireHook(reinterpret_cast<const void*>(hook), "AddObjectInitHook");
  initHooks_.push_back(ScriptObjectHook{hook, std::string(className), clientData});
}

void ScriptRegistrations::AddObjectExitHook(QSHFTObjectHook hook, std::string_view className,
                                            void* clientData) {
  RequireHook(reinterpret_cast<const void*>(hook), "AddObjectExitHook");
  exitHooks_.push_back(ScriptObjectHook{hook, std::string(className), clientData});
}

const ScriptStringTable* ScriptRegistrations::StringTable(std::string_view name) const {
  for (const auto& [tableName, table] : stringTables_)
    if (tableName == name) return &table;
  return nullptr;
}

std::vector<const std::string*> ScriptRegistrations::StringTableNames() const {
  std::vector<const std::string*> names;
  for (const auto& [tableName, table] : stringTables_) names.push_back(&tableName);
  return names;
}

std::vector<ScriptObjectHook> ScriptRegistrations::ObjectInitHooks(
    std::string_view className) const {
  return OfClass(initHooks_, className);
}

std::vector<ScriptObjectHook> ScriptRegistrations::ObjectExitHooks(
    std::string_view className) const {
  return OfClass(exitHooks_, className);
}

}  // namespace verdant
