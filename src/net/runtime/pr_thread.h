#pragma once
// Threads of the synchronizer client on NSPR: a runnable body with a stop
// request, and a thread that runs one.

#include <prthread.h>

#include <atomic>
#include <cstdint>

namespace vidadi {

class CRunnable {
 public:
  virtual ~CRunnable() = default;
  /// The body; runs on the thread that Start made.
  virtual void Run() = 0;
  /// Asks the body to stop; it looks with IsStopRequested. Any thread.
  virtual void RequestStop() { stop_ = 1; }
  virtual bool IsStopRequested() const { return stop_ != 0; }

 private:
  std::atomic<std::int32_t> stop_{0};
};

class CPRThread : public CRunnable {
 public:
  CPRThread() = default;
  /// Runs `runnable` (owned when `owns`) unless a subclass overrides Run.
  CPRThread(CRunnable* runnable, bool owns) : runnable_(runnable), owns_(owns) {}
  /// Destroys an owned runnable; does not join (join first).
  ~CPRThread() override;
  CPRThread(const CPRThread&) = delete;
  CPRThread& operator=(const CPRThread&) = delete;

  void Run() override;
  /// A global, normal-priority user thread (joinable unless set otherwise)
  /// that calls Run. Without NSPR's thread no handle is kept.
  virtual void Start();
  /// Waits for the thread and forgets it; nothing when none runs.
  virtual void Join();

  bool Started() const { return thread_ != nullptr; }

 private:
  static void Entry(void* self);

  CRunnable* runnable_ = nullptr;
  bool owns_ = false;
  bool joinable_ = true;
  PRThread* thread_ = nullptr;
};

}  // namespace vidadi
