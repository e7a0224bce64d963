#include "live_host.h"

#include <cstdlib>
#include <stdexcept>

#include "notification_center.h"
#include "plugin_entry.h"
#include "resource_files.h"
#include "served_tables.h"

namespace verdant::testing {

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
}

LiveHostSession::~LiveHostSession() { ShutDown(); }

void LiveHostSession::ShutDown() {
  if (shutDown_) return;
  shutDown_ = true;
  Notify(VerdNotice{.number = VerdNotification::kAppWillQuit});
  plugin_.Unload();
}

LiveHostSession& LiveHost() {
  static LiveHostSession session;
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
