#pragma once
// The one thread that writes what downloads brought into the catalogue.
// The fetch workers hand it their results; it writes as many as are
// waiting in one transaction (one commit, and no worker waiting on
// another's lock), then runs each result's follow-up (notifications),
// in the order the results came.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace korvo {

class Catalogue;
class Notifier;

class CatalogueWriter {
 public:
  using Step = std::function<void(Catalogue&)>;

  /// What the follow-ups of one commit send through `notifier` goes out
  /// together.
  explicit CatalogueWriter(Notifier& notifier);
  ~CatalogueWriter();  // writes what is still waiting, then ends the thread
  CatalogueWriter(const CatalogueWriter&) = delete;
  CatalogueWriter& operator=(const CatalogueWriter&) = delete;

  /// Queues a write, what follows it once it is committed, and what is done
  /// in any case afterwards, also when it could not be written (any
  /// thread). A write that throws is undone alone; its follow-up is skipped.
  void Post(Step write, Step then, std::function<void()> always);
  /// Ends the thread once everything posted is written.
  void Stop();

 private:
  struct Job {
    Step write;
    Step then;
    std::function<void()> always;
    bool written = false;
  };
  static constexpr std::size_t kMostPerCommit = 256;

  void Run();
  void WriteBatch(Catalogue& catalogue, std::deque<Job>& jobs);
  static void Finish(std::deque<Job>& jobs);

  Notifier& notifier_;
  std::mutex lock_;
  std::condition_variable posted_;
  std::deque<Job> queue_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace korvo
