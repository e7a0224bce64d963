#pragma once
// The end of a tracker test's session, so that the next test in the same
// program starts as a fresh run would: the synchronizer the test started
// is stopped and waited for (a stopping one still writes its folder while
// the next test makes it again), and the plug-in's resource manager is
// replaced by a new one. The old manager kept the ids and contents of the
// stopped synchronizer's database and a connection it believed open; a new
// synchronizer over an empty folder hands out the same ids for other feeds.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "sync/manager/resource_manager.h"

namespace vidadi {

/// Stops the synchronizer whose lock file is `lock` (none: nothing) and
/// waits up to 10 s for it to end. Main thread.
inline void StopTestSynchronizer(const std::filesystem::path& lock) {
  pid_t pid = -1;
  std::ifstream(lock) >> pid;
  if (pid <= 0 || ::kill(pid, SIGTERM) != 0) return;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < until) {
    // The manager started it, so it is this program's child; otherwise
    // it is gone once a signal no longer reaches it.
    const pid_t reaped = ::waitpid(pid, nullptr, WNOHANG);
    if (reaped == pid || (reaped < 0 && errno == ECHILD && ::kill(pid, 0) != 0)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

/// Removes every review the test recorded (the registry writes its records
/// as it goes; those watching it hear of each removal). Main thread.
inline void ForgetTheTestsReviews() {
  if (!CWorkflowMgr::HasInstance()) return;
  CWorkflowMgr& registry = CWorkflowMgr::GetInstance();
  // One at a time: a record's removal may take its proxy with it.
  for (;;) {
    CWorkflowInfo* first = nullptr;
    registry.EnumWorkflows([&](CWorkflowInfo& info) {
      first = &info;
      return false;
    });
    if (first == nullptr) return;
    registry.RemoveRecord(*first);
  }
}

/// Ends the resource manager. Main thread, with the tracker closed.
inline void EndResourceManager() { CResourceManager::DestroyInstance(); }

/// A new, unconnected resource manager where the last test ended its own
/// (none else). Made in the next test's set-up, once its folders are named:
/// a manager's start steps connect, and would start a synchronizer in the
/// folders of the test before. Main thread, after the host started.
inline void StartAFreshResourceManager() { CResourceManager::CreateInstance(); }

}  // namespace vidadi
