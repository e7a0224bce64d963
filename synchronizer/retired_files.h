#pragma once
// Content files that a download replaced. Each is opened before the new
// copy is renamed over it, so the rename (under the catalogue's lock) does
// not wait while the file system frees the old copy's blocks: that happens
// when the last descriptor closes, here, on a thread of its own.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace korvo {

class RetiredFiles {
 public:
  RetiredFiles();
  ~RetiredFiles();  // closes what is still waiting
  RetiredFiles(const RetiredFiles&) = delete;
  RetiredFiles& operator=(const RetiredFiles&) = delete;

  /// Takes an open descriptor (any thread) and closes it soon; at once when
  /// many wait already, so that they never pile up.
  void Retire(int fd);

 private:
  static constexpr std::size_t kMostWaiting = 64;

  void Run();

  std::mutex lock_;
  std::condition_variable posted_;
  std::vector<int> waiting_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace korvo
