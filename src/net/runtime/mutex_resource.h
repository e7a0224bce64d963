#pragma once
// A lock that the notification queue and the discovery requests share
// between their threads: a semaphore of one, taken and given back.

#include <prlock.h>

namespace vidadi {

class CMutexResource {
 public:
  CMutexResource() : lock_(PR_NewLock()) {}
  virtual ~CMutexResource() {
    if (lock_ != nullptr) PR_DestroyLock(lock_);
  }
  CMutexResource(const CMutexResource&) = delete;
  CMutexResource& operator=(const CMutexResource&) = delete;

  /// Any thread; not re-entrant.
  void Lock() { PR_Lock(lock_); }
  void Unlock() { PR_Unlock(lock_); }

 private:
  PRLock* lock_;
};

}  // namespace vidadi
