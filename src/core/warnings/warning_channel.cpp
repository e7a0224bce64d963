#include "core/warnings/warning_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <mutex>
#include <thread>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

constexpr std::size_t kKeptWarnings = 300;
// The log is cut back to nothing once it passes this size; the newest lines matter.
constexpr off_t kLogLimitBytes = 4 << 20;
// A warning of the same operation and subject is told once in this time.
constexpr auto kRetellAfter = std::chrono::seconds(10);
// Host error codes carry their kind in the top bits; kind 3 is a cancel.
constexpr int kErrorKindShift = 28;
constexpr std::uint32_t kCancelKind = 3;

struct Channel {
  std::mutex lock;
  std::deque<Warning> kept;
  // What waits to be told at idle time, and when each was last told.
  std::deque<Warning> toTell;
  std::deque<std::pair<std::string, std::chrono::steady_clock::time_point>> told;
  bool idleRegistered = false;
};

// The plug-in is loaded on the main thread, which runs every callback of the host.
const std::thread::id kMainThread = std::this_thread::get_id();

Channel& TheChannel() {
  static Channel channel;
  return channel;
}

std::string StateFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && *state == '/')
    return std::string(state) + "/verdant";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::string(home) + "/.local/state/verdant";
  return {};
}

void MakeFolders(const std::string& path) {
  for (std::size_t at = 1; at != std::string::npos && at < path.size();) {
    at = path.find('/', at + 1);
    ::mkdir(path.substr(0, at).c_str(), 0700);  // an existing folder is what we want
  }
}

void AppendToLog(const std::string& line) {
  const std::string path = WarningLogPath();
  if (path.empty()) return;
  MakeFolders(StateFolder());
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;  // no log to write to: the console and the kept list still have it
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > kLogLimitBytes) (void)::ftruncate(fd, 0);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ ", std::gmtime(&now));
  const std::string text = stamp + line + "\n";
  (void)!::write(fd, text.data(), text.size());  // a short write loses only this line
  ::close(fd);
}

bool OnMainThread() { return std::this_thread::get_id() == kMainThread; }

void PrintToConsole(const std::string& line) {
  if (!OnMainThread() || !IsPresent(&gHost.qshft->header)) return;
  const std::string text = "Vidadi: " + line;  // the console ends the line itself
  // The console is the last place to say it; a console that cannot print says nothing more.
  Guarded(false, [&] {
    gHost.qshft->ConsolePrint(text.c_str());
    return true;
  });
}

std::string TellKey(const Warning& warning) { return warning.operation + '\n' + warning.subject; }

void ShowOne(const Warning& warning) {
  std::string message = "Could not " + warning.operation;
  if (!warning.subject.empty()) message += " (" + warning.subject + ")";
  message += warning.reason.empty() ? "." : ": " + warning.reason;
  CHostText text(message.data(), message.size(), kUnicodeUTF8);
  VerdAlertRecord record{};
  record.size = sizeof record;
  record.iconType = kVerdAlertCaution;
  record.message = text.get();
  record.buttons[0].shown = 1;
  const bool shown = Guarded(false, [&] {
    gHost.verdView->ShowAlert(&record);
    return true;
  });
  // Where nothing can show an alert, standard error is the user's last place to read it.
  if (!shown) std::fprintf(stderr, "%s\n", message.c_str());
}

void TellAtIdle(void* /*data*/) {
  Channel& channel = TheChannel();
  std::deque<Warning> batch;
  {
    const std::scoped_lock hold(channel.lock);
    batch.swap(channel.toTell);
    channel.idleRegistered = false;
  }
  gHost.verdView->UnregisterIdleProc(&TellAtIdle, nullptr);
  for (const Warning& warning : batch) ShowOne(warning);
}

}  // namespace

std::string WarningLine(const Warning& warning) {
  std::string line = warning.operation;
  if (!warning.subject.empty()) line += " (" + warning.subject + ")";
  if (!warning.reason.empty()) line += ": " + warning.reason;
  return line;
}

std::string WarningLogPath() {
  const std::string folder = StateFolder();
  return folder.empty() ? std::string() : folder + "/vidadi.log";
}

void Warn(Warning warning) {
  const std::string line = WarningLine(warning);
  {
    Channel& channel = TheChannel();
    const std::scoped_lock hold(channel.lock);
    channel.kept.push_back(std::move(warning));
    if (channel.kept.size() > kKeptWarnings) channel.kept.pop_front();
  }
  AppendToLog(line);
  PrintToConsole(line);
}

void TellUser(Warning warning) {
  Channel& channel = TheChannel();
  const std::string key = TellKey(warning);
  const auto now = std::chrono::steady_clock::now();
  bool tell = true;
  bool registerIdle = false;
  {
    const std::scoped_lock hold(channel.lock);
    std::erase_if(channel.told,
                  [&](const auto& entry) { return now - entry.second > kRetellAfter; });
    for (const auto& entry : channel.told) tell = tell && entry.first != key;
    if (tell) {
      channel.told.emplace_back(key, now);
      channel.toTell.push_back(warning);
      registerIdle = !channel.idleRegistered;
      channel.idleRegistered = true;
    }
  }
  Warn(std::move(warning));
  if (registerIdle) gHost.verdView->RegisterIdleProc(&TellAtIdle, nullptr, 0);
}

bool IsCancelError(std::int32_t code) {
  return code != 0 && (static_cast<std::uint32_t>(code) >> kErrorKindShift) == kCancelKind;
}

std::string ReasonOfHostError(std::int32_t code) {
  if (code == 0 || IsCancelError(code)) return {};
  return HostErrorText(code);
}

std::string DocumentSubject(PDDoc doc) {
  constexpr const char* kNoFile = "a document without a file";
  if (doc == nullptr) return kNoFile;
  std::string path;
  // A document whose file cannot be named is still named, as having none.
  Guarded(false, [&] {
    const SXFile file = gHost.pdModel->FileOfDoc(doc);
    if (file == nullptr) return false;
    const SXPath where = gHost.support->OpenFilePath(file);
    if (where == nullptr) return false;
    const std::int32_t code = CatchHostError([&] {
      char* bytes = gHost.support->PathToCString(nullptr, where);
      if (bytes != nullptr) path = bytes;
      gHost.support->Free(bytes);
    });
    gHost.support->ReleasePath(nullptr, where);
    Reraise(code);
    return true;
  });
  if (path.empty()) return kNoFile;
  return path.substr(path.rfind('/') + 1);
}

std::vector<Warning> RecentWarnings() {
  Channel& channel = TheChannel();
  const std::scoped_lock hold(channel.lock);
  return {channel.kept.begin(), channel.kept.end()};
}

}  // namespace vidadi
