#include "host/app/window_run.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "host/app/host_session.h"
#include "host/app/later_starts.h"
#include "host/app/link_handover.h"
#include "host/app/online_document.h"
#include "host/app/window_alert.h"
#include "host/commands/command_links.h"
#include "host/comments/context/rich_alert_dialog.h"
#include "host/desktop/window_mode.h"
#include "host/mail/background_mail.h"
#include "host/net/web_copies.h"
#include "host/runtime/core/host_errors.h"
#include "host/window/viewer_app.h"

namespace verdant {

namespace {

constexpr int kFailed = 1;
constexpr const char* kSampleName = "Welcome.pdf";

int Fail(const std::string& why) {
  std::fprintf(stderr, "verdant: %s\n", why.c_str());
  return kFailed;
}

/// A copy of our sample document for this run, removed at its end, so the
/// one we ship is never written.
class StSampleCopy {
 public:
  StSampleCopy() {
    const std::filesystem::path original =
        ProgramFolder().parent_path() / "share" / "verdant" / "sample" / kSampleName;
    folder_ = std::filesystem::temp_directory_path() / ("verdant-" + std::to_string(getpid()));
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    path_ = folder_ / kSampleName;
    std::filesystem::copy_file(original, path_, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error)
      RaiseError(kErrGeneral,
                 "cannot copy the sample " + original.string() + ": " + error.message());
  }
  ~StSampleCopy() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  StSampleCopy(const StSampleCopy&) = delete;
  StSampleCopy& operator=(const StSampleCopy&) = delete;
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path folder_;
  std::filesystem::path path_;
};

/// The items a start hands to the program that runs: its files, made
/// absolute (the running program has another working folder), then its
/// links. Empty when the start must run on its own: a console script,
/// the external window, a web address, or nothing to open.
std::vector<std::string> ItemsToHandOver(const WindowRequest& request) {
  if (request.externalWindow || !request.consoleScript.empty()) return {};
  std::vector<std::string> items;
  for (const std::string& file : request.files) {
    if (web_copies::IsWebAddress(file)) return {};
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    if (error) return {};
    items.push_back(absolute.lexically_normal().string());
  }
  items.insert(items.end(), request.links.begin(), request.links.end());
  return items;
}

}  // namespace

int RunWindow(const WindowRequest& request, int& argc, char** argv) {
  // A link that does not read is refused here, before anyone is bothered.
  for (const std::string& link : request.links) ParseCommandLink(link);
  // A program of this user runs already: it opens them and comes forward,
  // rather than a second program opening a document the first may hold.
  if (const std::vector<std::string> items = ItemsToHandOver(request); !items.empty()) {
    std::string why;
    if (HandOverToRunningCopy(items, why)) return 0;
    if (!why.empty()) return Fail(why);
  }
  if (request.externalWindow) SetWindowMode(WindowMode::kExternalWindow);
  if (const std::string missing = MissingDisplay(); !missing.empty()) return Fail(missing);
  InstallWindowAlerts();
  InstallRichAlertDialog();
  HostSession session;
  if (!session.ok()) return Fail(session.failure());
  ViewerRequest viewer;
  viewer.files = request.files;
  // The external window is started for a document of a web server, as a
  // browser would start it: it shows a private copy fetched first.
  std::optional<OnlineDocument> online;
  if (request.externalWindow && !viewer.files.empty() &&
      web_copies::IsWebAddress(viewer.files.front())) {
    online.emplace(viewer.files.front());
    if (!online->failure().empty()) return Fail(online->failure());
    viewer.files.front() = online->path();
  }
  viewer.consoleScript = request.consoleScript;
  viewer.links = request.links;
  // The application takes the links that later starts hand over; the
  // external window's copy leaves them to it.
  std::unique_ptr<LinkListener> listener;
  if (!request.externalWindow)
    viewer.whenRunning = [&listener](ViewerApp& app) { listener = ListenForLaterStarts(app); };
  viewer.whenEnding = [&listener] {
    listener.reset();
    // Mails still on their way end while their endings can still be shown.
    background_mail::FinishAll();
  };
  std::optional<StSampleCopy> sample;
  if (viewer.files.empty() && viewer.links.empty()) {
    sample.emplace();
    viewer.sample = sample->path();
  }
  return RunViewer(argc, argv, viewer);
}

}  // namespace verdant
