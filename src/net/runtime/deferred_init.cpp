/*
 * Makes NSPR locks at once or stores their making as a step for RunAll, and creates chains of
 * folders on disk.
 */
#include "net/runtime/deferred_init.h"

#include <cerrno>

#include <sys/stat.h>

#include <utility>
#include <vector>

#include "net/runtime/pr_exception.h"

namespace vidadi {

namespace {

// Built on first use, so registering works from static initializers of other source files,
// whatever order they run in.
std::vector<std::pair<DeferredInitList::Step, void*>>& Steps() {
  static std::vector<std::pair<DeferredInitList::Step, void*>> steps;
  return steps;
}

// The target is the address of the lock variable, which must therefore still exist when RunAll
// gets to it.
void MakeLock(void* target) { *static_cast<PRLock**>(target) = PR_NewLock(); }

}  // namespace

void DeferredInitList::Register(Step step, void* argument) { Steps().emplace_back(step, argument); }

void DeferredInitList::RunAll() {
  // The steps are kept, so a second run would make each registered lock anew.
  for (const auto& [step, argument] : Steps()) step(argument);
}

void CreateLock(PRLock** lock, bool deferred) {
  *lock = nullptr;
  if (deferred)
    DeferredInitList::Register(&MakeLock, lock);
  else
    MakeLock(lock);
}

void MakeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/'); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    // For "/a/b/c" the prefixes are "/", "/a/" and "/a/b/".
    const std::string prefix = path.substr(0, slash + 1);
    struct stat info {};
    if (::stat(prefix.c_str(), &info) == 0) continue;
    if (::mkdir(prefix.c_str(), 0700) == 0) continue;
    // Another process (the synchronizer, the plug-in) may have made it
    // meanwhile; a file of that name is still in the way.
    if (errno == EEXIST && ::stat(prefix.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
    throw PRException("no path " + prefix + " could be created  for path " + path);
  }
}

}  // namespace vidadi
