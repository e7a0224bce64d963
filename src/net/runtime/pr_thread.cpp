/*
 * Runs a CRunnable, or a subclass's own Run, on an NSPR thread. The thread holds this object's
 * address, so the object must outlive it.
 */
#include "net/runtime/pr_thread.h"

namespace vidadi {

CPRThread::~CPRThread() {
  if (owns_) delete runnable_;
}

void CPRThread::Run() {
  if (runnable_ != nullptr) runnable_->Run();
}

void CPRThread::Entry(void* self) { static_cast<CPRThread*>(self)->Run(); }

void CPRThread::Start() {
  thread_ =
      PR_CreateThread(PR_USER_THREAD, &CPRThread::Entry, this, PR_PRIORITY_NORMAL, PR_GLOBAL_THREAD,
                      joinable_ ? PR_JOINABLE_THREAD : PR_UNJOINABLE_THREAD, 0);
  if (!joinable_) thread_ = nullptr;  // nothing to join
}

void CPRThread::Join() {
  if (thread_ == nullptr) return;
  PR_JoinThread(thread_);
  // Clearing the handle makes a second Join return at once.
  thread_ = nullptr;
}

}  // namespace vidadi
