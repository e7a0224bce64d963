#pragma once
// The real host, started in-process for tests.
//
// LiveHost() serves every host table and loads the plug-in through the real
// loader, with the plug-in's entry point linked in: handshake, imports,
// exported tables and init all run, so vidadi::gHost holds the host's real
// tables. It starts once per process; the plug-in is unloaded at exit.
//
//   TEST(MyFeature, Works) {
//     verdant::testing::LiveHost();
//     ... call plug-in code that reaches the host ...
//   }

#include <filesystem>
#include <optional>
#include <string>

#include "host/runtime/core/plugin_loader.h"
#include "host/runtime/core/table_registry.h"

namespace verdant::testing {

class LiveHostSession {
 public:
  LiveHostSession();
  ~LiveHostSession();
  LiveHostSession(const LiveHostSession&) = delete;
  LiveHostSession& operator=(const LiveHostSession&) = delete;

  PluginLoader& plugin() { return plugin_; }
  /// Sends the quit notification and unloads the plug-in (once).
  void ShutDown();

 private:
  PluginLoader plugin_;
  bool shutDown_ = false;
};

/// The started host; throws std::runtime_error saying why when the plug-in
/// does not load.
LiveHostSession& LiveHost();

/// Serves every host table (idempotent): for tests that run the loader or
/// the handshake themselves.
void ServeAllHostTables();

/// The build folder (VERDANT_HOME, else the folder this test was built in).
std::filesystem::path BuildFolder();
/// A bundle whose resources are the plug-in's: share/vidadi in the build.
VerdBundle PluginTestBundle();

/// Changes what the registry serves under a name for a scope, then puts
/// back what was there.
class ScopedTableChange {
 public:
  /// Withdraws the name.
  explicit ScopedTableChange(std::string name);
  /// Serves `entry` under its name instead.
  explicit ScopedTableChange(ServedEntry entry);
  ~ScopedTableChange();
  ScopedTableChange(const ScopedTableChange&) = delete;
  ScopedTableChange& operator=(const ScopedTableChange&) = delete;

 private:
  std::string name_;
  std::optional<ServedEntry> previous_;
};

}  // namespace verdant::testing
