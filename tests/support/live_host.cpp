#include "tests/support/live_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "host/runtime/core/notification_center.h"
#include "host/runtime/core/resource_files.h"
#include "host/runtime/prefs/preference_store.h"
#include "host/tables/served_tables.h"
#include "plugin/plugin_entry.h"
#include "tests/support/fresh_temp_folder.h"

namespace verdant::testing {

namespace {

/// Each test program keeps its running-copy links to a runtime folder of its
/// own, made before any test runs: otherwise two programs run side by side
/// find each other's link and hand their work over to the wrong process.
/// A test that sets XDG_RUNTIME_DIR itself still wins.
class PrivateRuntimeFolder {
 public:
  PrivateRuntimeFolder() : folder_(MakeFreshTempFolder("verdant-test-run-")) {
    ::setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  }
  ~PrivateRuntimeFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  PrivateRuntimeFolder(const PrivateRuntimeFolder&) = delete;
  PrivateRuntimeFolder& operator=(const PrivateRuntimeFolder&) = delete;

 private:
  std::filesystem::path folder_;
};

const PrivateRuntimeFolder gRuntimeFolder;

}  // namespace

std::filesystem::path BuildFolder() {
  if (const char* home = std::getenv("VERDANT_HOME"); home != nullptr && *home != '\0') return home;
  return VERDANT_TEST_BUILD_DIR;
}

VerdBundle PluginTestBundle() {
  static VerdBundle bundle =
      MakeBundle(BuildFolder() / "plugins", BuildFolder() / "share" / "vidadi");
  return bundle;
}

void ServeAllHostTables() {
  static const bool served = [] {
    SetHostResourceFolder(BuildFolder() / "share" / "verdant");
    ServeHostTables();
    return true;
  }();
  (void)served;
}

LiveHostSession::LiveHostSession()
    : plugin_((ServeAllHostTables(), &VerdPluginMain), PluginTestBundle(), "Vidadi (linked in)") {
  if (!plugin_.Load())
    throw std::runtime_error("the live test host cannot start: " + plugin_.failure());
  AnnounceStartup();
}

LiveHostSession::~LiveHostSession() { ShutDown(); }

void LiveHostSession::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  Notify(VerdNotice{.number = VerdNotification::kAppWillQuit});
  plugin_.Unload();
}

namespace {

/// Unloads the plug-in when the tests have run, while every static of the
/// host still lives: its term steps write preferences and cabinets.
class ShutDownAfterTests : public ::testing::Environment {
 public:
  explicit ShutDownAfterTests(LiveHostSession& session) : session_(session) {}
  void TearDown() override { session_.ShutDown(); }

 private:
  LiveHostSession& session_;
};

}  // namespace

LiveHostSession& LiveHost() {
  // The plug-in's unload writes preferences. The store (and the cabinets it
  // makes) must be in place before the session, so that they are destroyed
  // after it at exit; and tests keep to a file of their own.
  struct TestPreferences {
    TestPreferences()
        : folder(MakeFreshTempFolder("verdant-test-prefs-")), file(folder / "prefs.txt") {
      UsePreferenceFile(file);
    }
    ~TestPreferences() {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::filesystem::path file;
  };
  static const TestPreferences preferences;
  static LiveHostSession session;
  static const bool watched = [] {
    ::testing::AddGlobalTestEnvironment(new ShutDownAfterTests(session));
    return true;
  }();
  (void)watched;
  return session;
}

ScopedTableChange::ScopedTableChange(std::string name)
    : name_(std::move(name)), previous_(WithdrawTable(name_)) {}

ScopedTableChange::ScopedTableChange(ServedEntry entry)
    : name_(entry.name), previous_(ServeEntry(std::move(entry))) {}

ScopedTableChange::~ScopedTableChange() {
  WithdrawTable(name_);
  if (previous_) ServeEntry(std::move(*previous_));
}

}  // namespace verdant::testing
