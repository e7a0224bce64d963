/*
 * Takes a plug-in from its shared object or linked-in entry point through the handshake to init,
 * and later through unload. Each step of Load supplies what the next one needs: the entry point
 * gives the setup procedure, setup gives the registration callback, and that fills `record_`,
 * whose callbacks are then run in order. A step that fails ends the sequence and leaves its reason
 * in `failure_`.
 */
#include "host/runtime/core/plugin_loader.h"

#include <dlfcn.h>

#include "host/runtime/core/atom_table.h"
#include "host/runtime/core/callbacks.h"
#include "host/runtime/core/extensions.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/resource_files.h"
#include "host/runtime/core/table_registry.h"

namespace verdant {

namespace {

std::string HexVersion(std::uint32_t version) {
  char text[16];
  std::snprintf(text, sizeof text, "%#x", version);
  return text;
}

// The program's own bundle: the folder of the executable, resources in
// share/verdant beside it.
VerdBundle HostBundle() {
  static VerdBundle bundle = [] {
    std::error_code error;
    // The form with an error code gives an empty path on failure instead of throwing. A program at
    // /opt/v/bin/host gets the folder /opt/v/bin and resources in /opt/v/share/verdant.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::filesystem::path folder = program.parent_path();
    return MakeBundle(folder, folder.parent_path() / "share" / "verdant");
  }();
  return bundle;
}

}  // namespace

PluginLoader PluginLoader::FromFile(const std::filesystem::path& sharedObject) {
  const std::string origin = sharedObject.string();
  // The handle stays open for the life of the process: the plug-in's tables
  // and callbacks are used until exit.
  void* handle = dlopen(origin.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    // Even a plug-in that did not open gets an extension record, because name() and Fail() read
    // through `extension_`. The text set below makes Load return false at once.
    PluginLoader broken(nullptr, nullptr, origin);
    const char* why = dlerror();
    broken.failure_ = "cannot load the plug-in " + origin + ": " + (why ? why : "unknown reason");
    return broken;
  }
  auto entry = reinterpret_cast<VerdPluginMainProc>(dlsym(handle, kPluginMainSymbol));
  PluginLoader loader(entry, BundleOfPlugin(sharedObject), origin);
  if (entry == nullptr)
    loader.failure_ = "the plug-in " + origin + " has no entry point " + kPluginMainSymbol;
  return loader;
}

PluginLoader::PluginLoader(VerdPluginMainProc entry, VerdBundle bundle, std::string origin)
    : entry_(entry), bundle_(bundle), extension_(NewExtension(std::move(origin))) {
  extension_->bundle = bundle;
}

const std::string& PluginLoader::name() const { return extension_->name; }

// Answers false so that a failing step can report and return in one statement. Since Load begins
// by testing `failure_`, a loader that failed once is not started again.
bool PluginLoader::Fail(std::string why) {
  failure_ = "the plug-in " + extension_->origin + " " + why;
  return false;
}

bool PluginLoader::RunLifecycle(VerdCallback callback, const char* step) {
  // Tested before CallbackAs, which would raise a host error for such a handle. Here it becomes a
  // plain failure that names the step, while a null handle goes on to the message for a missing
  // callback.
  if (callback != nullptr && !IsWrappedCallback(callback))
    return Fail(std::string("gave a ") + step + " callback that is not wrapped");
  const auto proc = CallbackAs<bool()>(callback);
  if (proc == nullptr) return Fail(std::string("registered no ") + step + " callback");
  if (!proc()) return Fail(std::string("refused to ") + step);
  return true;
}

bool PluginLoader::Load() {
  if (!failure_.empty() || entry_ == nullptr) return false;
  try {
    // A host error raised while this frame is innermost arrives as HostError and is caught below.
    // The destructor also drops frames the plug-in pushed and left open. Exceptions of other types
    // pass on to the caller.
    const StHostFrame frame;
    PluginMainData mainData{0, bundle_, HostBundle()};
    std::uint32_t version = 0;
    PluginSetupProc setup = nullptr;
    if (!entry_(kPluginHandshakeVersion, &version, &setup, &mainData))
      return Fail("entry point failed");
    if (version != kPluginHandshakeVersion || setup == nullptr)
      return Fail("speaks handshake version " + HexVersion(version) + ", this host " +
                  HexVersion(kPluginHandshakeVersion));
    // The table goes to the plug-in in its setup data, so it must be served before any plug-in
    // loads.
    const auto* core =
        reinterpret_cast<const CoreTable*>(ImportTable(InternAtom("Core"), kCoreHandshakeVersion));
    if (core == nullptr) return Fail("cannot start: the host serves no \"Core\" table");
    PluginSetupData setupData{kPluginHandshakeVersion, extension_, core, nullptr};
    if (!setup(kPluginHandshakeVersion, &setupData))
      return Fail("refused the handshake (a host table it requires is missing)");
    const auto registerProc =
        CallbackAs<bool(std::uint32_t, PluginHandshakeRecord*)>(setupData.registerCallback);
    if (registerProc == nullptr) return Fail("gave no registration callback");
    if (!registerProc(kPluginHandshakeVersion, &record_)) return Fail("refused to register");
    // An atom that was never interned raises here, and the handler below turns that into a load
    // failure.
    extension_->name = AtomText(record_.extensionName);
    if (!RunLifecycle(record_.exportTables, "export its tables")) return false;
    if (!RunLifecycle(record_.importReplaceRegister, "import the host tables it needs"))
      return false;
    // Set before the call, so that an init which refuses or throws is still followed by the
    // unload. A plug-in stopped at an earlier step gets none.
    initCalled_ = true;
    if (!RunLifecycle(record_.init, "initialise")) return false;
  } catch (const HostError& error) {
    return Fail(std::string("failed while loading: ") + error.what());
  }
  loaded_ = true;
  extension_->loaded = true;
  return true;
}

bool PluginLoader::Unload() {
  // A plug-in whose init was called gets its unload, also after a failed
  // init: it knows what it set up.
  if (!initCalled_ || unloaded_) return true;
  // Set before the callback runs, so a second Unload does nothing even when the first one failed.
  unloaded_ = true;
  loaded_ = false;
  extension_->loaded = false;
  const auto proc = CallbackAs<bool()>(record_.unload);
  // Whatever the unload does, the host calls nothing of the plug-in's after it.
  struct MarkUnloaded {
    VerdExtension extension;
    // Done on leaving the function, also by an exception. While the unload callback itself runs,
    // the record shows neither loaded nor unloaded.
    ~MarkUnloaded() { extension->unloaded = true; }
  } const mark{extension_};
  // A missing unload callback counts as success, unlike the start-up steps, where a missing
  // callback is a failure.
  if (proc == nullptr) return true;
  try {
    const StHostFrame frame;
    if (!proc()) return Fail("failed to unload");
  } catch (const HostError& error) {
    return Fail(std::string("failed while unloading: ") + error.what());
  }
  return true;
}

}  // namespace verdant
