#pragma once
// One run of the host: its tables served and the plug-in loaded from
// plugins/ beside the program's folder, unloaded when the session ends.

#include <filesystem>
#include <optional>
#include <string>

#include "host/runtime/core/plugin_loader.h"

namespace verdant {

class HostSession {
 public:
  /// Serves the tables and loads the plug-in; failure() tells why not.
  HostSession();
  /// Tells plug-ins the host quits, then unloads them.
  ~HostSession();
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  bool ok() const { return plugin_.has_value() && plugin_->loaded(); }
  const std::string& failure() const { return failure_; }
  PluginLoader& plugin() { return *plugin_; }

 private:
  std::optional<PluginLoader> plugin_;
  std::string failure_;
};

/// The folder of the running program (bin/).
std::filesystem::path ProgramFolder();

}  // namespace verdant
