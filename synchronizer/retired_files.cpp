#include "synchronizer/retired_files.h"

#include <unistd.h>

namespace korvo {

RetiredFiles::RetiredFiles() : thread_([this] { Run(); }) {}

RetiredFiles::~RetiredFiles() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
    posted_.notify_one();
  }
  thread_.join();
}

void RetiredFiles::Retire(int fd) {
  if (fd < 0) return;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    if (waiting_.size() < kMostWaiting) {
      waiting_.push_back(fd);
      posted_.notify_one();
      return;
    }
  }
  close(fd);
}

void RetiredFiles::Run() {
  for (;;) {
    std::vector<int> taken;
    {
      std::unique_lock<std::mutex> hold(lock_);
      posted_.wait(hold, [this] { return stop_ || !waiting_.empty(); });
      if (waiting_.empty()) return;  // stopping, and nothing is left
      taken.swap(waiting_);
    }
    // A read-only descriptor of a file already replaced: nothing to report
    // when it does not close cleanly.
    for (const int fd : taken) close(fd);
  }
}

}  // namespace korvo
