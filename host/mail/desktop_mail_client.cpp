#include "host/mail/desktop_mail_client.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "host/runtime/core/host_errors.h"
#include "send_mail_table.h"

extern char** environ;

namespace verdant {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMailer = "xdg-email";
constexpr const char* kMimeQuery = "xdg-mime";
// xdg-email ends at once once the client has the message; a client that
// keeps it running is left to run.
constexpr auto kHandOverWait = std::chrono::seconds(5);
constexpr auto kPollStep = std::chrono::milliseconds(20);

[[noreturn]] void Fail(const std::string& why) {
  RaiseError(kErrMailNotSent, "the mail was not handed to the desktop's mail client: " + why);
}

/// A copy of the attachment in a new private folder, under the name the
/// recipient is to see.
fs::path PrivateCopy(const MailMessage& message) {
  std::string pattern = (fs::temp_directory_path() / "verdant-mail-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr)
    Fail("no private folder for the attachment: " + std::string(std::strerror(errno)));
  std::string name = message.attachmentName.empty() ? message.attachment.filename().string()
                                                    : message.attachmentName;
  // Only the last component: a name never reaches outside the folder.
  name = fs::path(name).filename().string();
  if (name.empty() || name == "." || name == "..") name = message.attachment.filename().string();
  const fs::path copy = fs::path(pattern) / name;
  std::error_code error;
  fs::copy_file(message.attachment, copy, error);
  if (error) {
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    Fail("the attachment " + message.attachment.string() + " cannot be copied: " + error.message());
  }
  return copy;
}

/// The private copy's folder, removed unless the client took the mail: a
/// mail that was not handed over leaves nothing behind.
class StAttachmentFolder {
 public:
  StAttachmentFolder() = default;
  ~StAttachmentFolder() {
    if (folder_.empty()) return;
    std::error_code ignored;  // the mail's own error is the one to report
    fs::remove_all(folder_, ignored);
  }
  StAttachmentFolder(const StAttachmentFolder&) = delete;
  StAttachmentFolder& operator=(const StAttachmentFolder&) = delete;

  void Hold(const fs::path& copy) { folder_ = copy.parent_path(); }
  /// The client has the mail and reads the copy when it will.
  void HandOver() { folder_.clear(); }

 private:
  fs::path folder_;
};

/// Runs a program with the arguments; answers its pid.
pid_t Start(const std::vector<std::string>& args, posix_spawn_file_actions_t* actions) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = posix_spawnp(&child, args[0].c_str(), actions, nullptr, argv.data(), environ);
  if (failed != 0) return -failed;
  return child;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[512];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  return text;
}

/// What a program printed on standard output (its exit is waited for).
std::string OutputOf(const std::vector<std::string>& args) {
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  const pid_t child = Start(args, &actions);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string text = child > 0 ? ReadAll(pipeEnds[0]) : std::string();
  ::close(pipeEnds[0]);
  if (child > 0) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

/// The Name= of a .desktop file in the XDG data folders.
std::string DesktopEntryName(const std::string& entry) {
  std::vector<fs::path> folders;
  const char* home = std::getenv("XDG_DATA_HOME");
  const char* user = std::getenv("HOME");
  if (home != nullptr && *home != '\0')
    folders.emplace_back(home);
  else if (user != nullptr)
    folders.push_back(fs::path(user) / ".local/share");
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  std::stringstream list(dirs != nullptr && *dirs != '\0' ? dirs : "/usr/local/share:/usr/share");
  for (std::string folder; std::getline(list, folder, ':');)
    if (!folder.empty()) folders.emplace_back(folder);
  for (const fs::path& folder : folders) {
    std::ifstream file(folder / "applications" / entry);
    bool inEntry = false;
    for (std::string line; std::getline(file, line);) {
      if (line.starts_with('[')) inEntry = line == "[Desktop Entry]";
      if (inEntry && line.starts_with("Name=")) return line.substr(5);
    }
  }
  return {};
}

}  // namespace

void HandToDesktopMailClient(const MailMessage& message) {
  std::vector<std::string> args{kMailer, "--utf8"};
  // Addresses go last, each checked so that none is taken for an option.
  const auto addAll = [&](const char* option, const std::string& list) {
    if (const std::string why = WhyBadAddressList(list); !why.empty()) Fail(why);
    for (const std::string& entry : AddressEntries(list)) {
      const std::string address = BareAddress(entry);
      if (option != nullptr) {
        args.emplace_back(option);
        args.push_back(address);
      }
    }
  };
  addAll("--cc", message.cc);
  addAll("--bcc", message.bcc);
  if (!message.subject.empty()) {
    args.emplace_back("--subject");
    args.push_back(message.subject);
  }
  if (!message.body.empty()) {
    args.emplace_back("--body");
    args.push_back(message.body);
  }
  StAttachmentFolder attached;
  if (!message.attachment.empty()) {
    const fs::path copy = PrivateCopy(message);
    attached.Hold(copy);
    args.emplace_back("--attach");
    args.push_back(copy.string());
  }
  addAll(nullptr, message.to);
  for (const std::string& entry : AddressEntries(message.to)) args.push_back(BareAddress(entry));
  const pid_t child = Start(args, nullptr);
  if (child <= 0) Fail(std::string(kMailer) + " cannot be started: " + std::strerror(-child));
  const auto until = std::chrono::steady_clock::now() + kHandOverWait;
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(kPollStep);
  if (ended == 0) {
    attached.HandOver();
    // Still running with the client: reap it whenever it ends.
    std::thread([child] {
      int left = 0;
      while (::waitpid(child, &left, 0) < 0 && errno == EINTR) {
      }
    }).detach();
    return;
  }
  if (ended < 0 || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
    attached.HandOver();  // reaped elsewhere, nothing says it failed; or the client has it
    return;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
    Fail(std::string(kMailer) + " found no mail client on this desktop");
  Fail(std::string(kMailer) + " failed (exit status " +
       std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) + ")");
}

std::string DesktopMailClientName() {
  const std::string entry = OutputOf({kMimeQuery, "query", "default", "x-scheme-handler/mailto"});
  if (entry.empty() || entry.find('/') != std::string::npos) return {};
  const std::string name = DesktopEntryName(entry);
  if (!name.empty()) return name;
  return entry.ends_with(".desktop") ? entry.substr(0, entry.size() - 8) : entry;
}

}  // namespace verdant
