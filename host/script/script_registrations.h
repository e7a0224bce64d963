#pragma once
// What plug-ins register with the script engine before it exists: string
// providers, engine start hooks and per-class object hooks. The engine
// reads them from here when it starts; nothing here runs them.

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "qshft_table.h"

namespace verdant {

struct ScriptStringTable {
  QSHFTStringProc provider;
  void* clientData;
};
struct ScriptEngineHook {
  QSHFTEngineHook hook;
  void* clientData;
};
struct ScriptObjectHook {
  QSHFTObjectHook hook;
  std::string className;
  void* clientData;
};

class ScriptRegistrations {
 public:
  static ScriptRegistrations& Instance();

  void RegisterStringTable(std::string_view name, QSHFTStringProc provider, void* clientData);
  void AddEngineInitHook(QSHFTEngineHook hook, void* clientData);
  void AddObjectInitHook(QSHFTObjectHook hook, std::string_view className, void* clientData);
  void AddObjectExitHook(QSHFTObjectHook hook, std::string_view className, void* clientData);

  /// The provider of a string table, or null.
  const ScriptStringTable* StringTable(std::string_view name) const;
  /// The names of the string tables; each stays where it is while the
  /// registrations live.
  std::vector<const std::string*> StringTableNames() const;
  const std::vector<ScriptEngineHook>& engineInitHooks() const { return engineHooks_; }
  /// The hooks of one class, in registration order.
  std::vector<ScriptObjectHook> ObjectInitHooks(std::string_view className) const;
  std::vector<ScriptObjectHook> ObjectExitHooks(std::string_view className) const;

 private:
  std::list<std::pair<std::string, ScriptStringTable>> stringTables_;
  std::vector<ScriptEngineHook> engineHooks_;
  std::vector<ScriptObjectHook> initHooks_;
  std::vector<ScriptObjectHook> exitHooks_;
};

}  // namespace verdant
