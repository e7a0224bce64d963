#pragma once
// Set-up that waits until the thread runtime may be used: objects made
// while the plug-in loads register their lock creation here, and the
// resource manager runs the list once, when it first connects.

#include <prlock.h>

#include <string>

namespace vidadi {

class DeferredInitList {
 public:
  using Step = void (*)(void* argument);
  /// Appends a step. Main thread.
  static void Register(Step step, void* argument);
  /// Runs every step in registration order; the list stays as it is.
  static void RunAll();
};

/// Stores a null lock in `*lock`; then makes the NSPR lock at once, or
/// (deferred) when DeferredInitList::RunAll runs.
void CreateLock(PRLock** lock, bool deferred);

/// Makes every folder of `path` up to its last "/" (mode 0700); the name
/// after the last "/" is never made. Throws PRException naming the prefix
/// that could not be made and the whole path.
void MakeDirectories(const std::string& path);

}  // namespace vidadi
