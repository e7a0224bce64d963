#pragma once
// Loads one plug-in and runs its life cycle: entry point, setup, register,
// export tables, import-replace-register, init; unload at shutdown.
//
// The host's tables must be served before Load. A plug-in comes either as a
// shared object (dlopen) or, in tests, as an entry point linked in.

#include <filesystem>
#include <string>

#include "verd_plugin.h"

namespace verdant {

class PluginLoader {
 public:
  /// A plug-in shared object; its bundle's resources are share/<name>.
  static PluginLoader FromFile(const std::filesystem::path& sharedObject);
  /// A linked-in entry point with the bundle that holds its resources.
  PluginLoader(VerdPluginMainProc entry, VerdBundle bundle, std::string origin);

  /// Runs the start-up sequence. False, with failure() telling why in one
  /// line, when the plug-in cannot be opened or refuses a step.
  bool Load();
  /// Runs the unload callback once, when Load got as far as init. False,
  /// with failure() telling why, when the plug-in fails to unload.
  bool Unload();

  bool loaded() const { return loaded_; }
  const std::string& failure() const { return failure_; }
  /// The name the plug-in registered (empty before the handshake).
  const std::string& name() const;
  VerdExtension extension() const { return extension_; }
  VerdBundle bundle() const { return bundle_; }
  const PluginHandshakeRecord& record() const { return record_; }

 private:
  bool Fail(std::string why);
  bool RunLifecycle(VerdCallback callback, const char* step);

  VerdPluginMainProc entry_ = nullptr;
  VerdBundle bundle_ = nullptr;
  VerdExtension extension_ = nullptr;
  std::string failure_;
  PluginHandshakeRecord record_{};
  bool loaded_ = false;
  bool initCalled_ = false;
  bool unloaded_ = false;
};

}  // namespace verdant
