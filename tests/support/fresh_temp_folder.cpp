#include "tests/support/fresh_temp_folder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

namespace verdant::testing {

namespace {

constexpr const char* kSynchronizerName = "KorvoResourceSynchronizer";

}  // namespace

void StopSynchronizersIn(const std::filesystem::path& folder) {
  std::error_code error;
  for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::filesystem::path& lock = it->path();
    if (lock.filename() != "lock" || lock.parent_path().filename() != "Synchronizer") continue;
    pid_t pid = -1;
    std::ifstream(lock) >> pid;
    if (pid <= 0) continue;
    // Only that program: a stale lock's number may belong to another by now.
    std::error_code unreadable;
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", unreadable);
    if (unreadable || program.filename() != kSynchronizerName) continue;
    if (::kill(pid, SIGTERM) != 0) continue;
    for (int waited = 0; waited < 250 && ::kill(pid, 0) == 0; ++waited) {
      ::waitpid(pid, nullptr, WNOHANG);  // reaped when it is this program's child
      ::usleep(20000);
    }
  }
}

namespace {

/// The folders to remove as the process ends. Made before every ordinary
/// static (its priority), so destroyed after them all: after the host's
/// preference store, cabinets and plug-in have written what they write.
class ExitRemovals {
 public:
  ~ExitRemovals() {
    const std::lock_guard hold(lock_);
    if (::getpid() != owner_) return;  // a forked child leaving: the folders are its parent's
    for (const std::filesystem::path& folder : folders_) {
      StopSynchronizersIn(folder);
      std::error_code ignored;  // what cannot go is no reason to fail the run
      std::filesystem::remove_all(folder, ignored);
    }
  }
  void Add(const std::filesystem::path& folder) {
    const std::lock_guard hold(lock_);
    folders_.insert(folder);
  }

 private:
  std::mutex lock_;
  std::set<std::filesystem::path> folders_;
  pid_t owner_ = ::getpid();
};

ExitRemovals gExitRemovals __attribute__((init_priority(101)));

}  // namespace

std::filesystem::path MakeFreshTempFolder(const std::string& prefix) {
  const std::string pattern =
      (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr)
    throw std::filesystem::filesystem_error("making a test's own temporary folder", pattern,
                                            std::error_code(errno, std::generic_category()));
  return std::filesystem::path(name.data());
}

const std::filesystem::path& ProcessTempFolder(const std::string& prefix) {
  static std::map<std::string, std::filesystem::path> made;
  std::filesystem::path& folder = made[prefix];
  if (folder.empty()) {
    folder = MakeFreshTempFolder(prefix);
    RemoveAtExit(folder);
  }
  return folder;
}

void RemoveAtExit(const std::filesystem::path& folder) { gExitRemovals.Add(folder); }

TempFolder::TempFolder(const std::string& prefix) : path_(MakeFreshTempFolder(prefix)) {
  RemoveAtExit(path_);
}

TempFolder::~TempFolder() {
  StopSynchronizersIn(path_);
  std::error_code ignored;  // the exit removal tries once more
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace verdant::testing
