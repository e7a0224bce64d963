/*
 * Brings the host up around one plug-in and takes it down again. The constructor sets the resource
 * folder and serves the tables before it loads the plug-in, and announces startup only once that
 * worked. A failing step leaves its reason in failure_ and returns, so callers ask ok() first.
 */
#include "host/app/host_session.h"

#include "host/mail/background_mail.h"
#include "host/mail/mail_prefs_page.h"

#include "host/runtime/core/notification_center.h"
#include "host/runtime/core/resource_files.h"
#include "host/tables/served_tables.h"

namespace verdant {

namespace {
constexpr const char* kPluginFile = "Vidadi.so";
}  // namespace

std::filesystem::path ProgramFolder() {
  std::error_code error;
  // For /opt/verdant/bin/verdant this gives /opt/verdant/bin; if the link cannot be read, the
  // current folder stands in.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : program.parent_path();
}

HostSession::HostSession() {
  const std::filesystem::path home = ProgramFolder().parent_path();
  SetHostResourceFolder(home / "share" / "verdant");
  ServeHostTables();
  RegisterMailPrefsPage();
  const std::filesystem::path sharedObject = home / "plugins" / kPluginFile;
  std::error_code error;
  if (!std::filesystem::exists(sharedObject, error)) {
    failure_ = "the plug-in " + sharedObject.string() + " is missing";
    return;
  }
  plugin_.emplace(PluginLoader::FromFile(sharedObject));
  if (!plugin_->Load()) {
    failure_ = plugin_->failure();
    return;
  }
  AnnounceStartup();
}

HostSession::~HostSession() {
  // Without a plug-in object startup was never announced, so there is nobody to tell.
  if (!plugin_) return;
  // Mails still on their way go first, and tell the plug-in that sent them.
  background_mail::FinishAll();
  Notify(VerdNotice{.number = VerdNotification::kAppWillQuit});
  Notify(VerdNotice{.number = VerdNotification::kToolkitsWillEnd});
  plugin_->Unload();
}

}  // namespace verdant
