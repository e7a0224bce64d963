#include "review/browser/address_keeper.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/host/user_report.h"
#include "core/text/host_text.h"
#include "review/instances/shared_collab_observer.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"
#include "string_ids.h"
#include "ui/alerts/alert_builder.h"

extern char** environ;

namespace vidadi {

namespace {

struct Waiting {
  std::string url;
  bool handOver;  // false: it came from the other copy and opens here
};

std::vector<Waiting>& Queue() {
  static std::vector<Waiting> queue;
  return queue;
}

bool gIdleRegistered = false;

bool ExternalMode() {
  return gHost.verdView->IsExternalWindowMode != nullptr && gHost.verdView->IsExternalWindowMode();
}

void OpenAtIdle(void*);

void Register() {
  if (gIdleRegistered) return;
  gHost.verdView->RegisterIdleProc(&OpenAtIdle, nullptr, 0);
  gIdleRegistered = true;
}

void Unregister() {
  if (!gIdleRegistered) return;
  gHost.verdView->UnregisterIdleProc(&OpenAtIdle, nullptr);
  gIdleRegistered = false;
}

void Enqueue(const std::string& url, bool handOver) {
  if (url.empty()) return;
  std::vector<Waiting>& queue = Queue();
  if (std::any_of(queue.begin(), queue.end(), [&](const Waiting& w) { return w.url == url; }))
    return;
  queue.push_back({url, handOver});
  Register();
}

/// Shows the document in this copy's window: a web address is fetched by
/// the viewer, a file URL is its file.
void OpenHere(const std::string& url) {
  const std::optional<std::string> path = PathOfFileURL(url);
  gHost.verdView->OpenDocAtPath(path ? path->c_str() : url.c_str());
}

/// Tells the user that the address could not be shown, and why.
void TellNotOpened(const std::string& url, const std::string& why) {
  CHostText message(IDS_BBR_OPEN_FAILED);
  message.ReplacePlaceholder("{url}", ReviewText(url));
  message.ReplacePlaceholder("{why}", ReviewText(why));
  AlertNote(nullptr, gHost.sxExtra->DuplicateText(message.get()), nullptr, kVerdAlertStop,
            AlertOption::kNone, AlertText::kTaken);
}

/// Starts the external window for the address; its end is waited for
/// apart, so that it leaves nothing behind.
void StartExternalWindow(const std::string& url) {
  const std::string program = ApplicationProgramPath();
  std::error_code error;
  if (program.empty() || !std::filesystem::exists(program, error))
    return TellNotOpened(url, "the program " + program + " is missing");
  std::string name = "verdant";
  std::string mode = "--external-window";
  std::string argument = url;
  char* argv[] = {name.data(), mode.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (const int failed = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ);
      failed != 0)
    return TellNotOpened(url, program + ": " + std::strerror(failed));
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

void Open(const Waiting& waiting) {
  if (ExternalMode() || !waiting.handOver) return OpenHere(waiting.url);
  if (CSharedCollabObserver::GoOnlineURL(waiting.url)) return;
  StartExternalWindow(waiting.url);
}

void OpenAtIdle(void*) {
  // An idle procedure: an address that does not open is told to the user.
  Guarded(0, ReportToUser, [] {
    OpenQueuedURLs();
    return 0;
  });
}

}  // namespace

void QueueURLToOpen(const std::string& url) { Enqueue(url, true); }

void QueueHandedURLToOpen(const std::string& url) { Enqueue(url, false); }

std::size_t QueuedURLCount() { return Queue().size(); }

void OpenQueuedURLs() {
  Unregister();
  // Taken first: opening runs the host's events, which may queue again.
  const std::vector<Waiting> taken = std::exchange(Queue(), {});
  std::int32_t failure = 0;
  for (const Waiting& waiting : taken) {
    const std::int32_t code = CatchHostError([&] { Open(waiting); });
    if (failure == 0) failure = code;
  }
  Reraise(failure);
}

bool ForgetQueuedURLs() {
  Unregister();
  Queue().clear();
  return true;
}

std::string ApplicationProgramPath() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&ApplicationProgramPath), &info) == 0 ||
      info.dli_fname == nullptr)
    return {};
  const std::filesystem::path plugin = std::filesystem::absolute(info.dli_fname);
  return (plugin.parent_path().parent_path() / "bin" / "verdant").string();
}

}  // namespace vidadi
