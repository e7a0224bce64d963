/*
 * Applies writes posted from other threads to the catalogue on a single thread. Run takes a batch
 * of jobs under the lock and works on it without the lock, so Post does not wait for a commit.
 * WriteBatch runs the writes in one transaction and, once that is committed, the follow-ups.
 * Finish comes last, whether or not the batch was written.
 */
#include "synchronizer/catalogue_writer.h"

#include <chrono>
#include <cstdio>

#include "net/runtime/pr_exception.h"
#include "synchronizer/catalogue.h"
#include "synchronizer/notifier.h"

namespace korvo {

// thread_ is the last member declared, so the lock, the condition and the queue exist before Run
// can touch them.
CatalogueWriter::CatalogueWriter(Notifier& notifier)
    : notifier_(notifier), thread_([this] { Run(); }) {}

CatalogueWriter::~CatalogueWriter() { Stop(); }

void CatalogueWriter::Post(Step write, Step then, std::function<void()> always) {
  const std::lock_guard<std::mutex> hold(lock_);
  queue_.push_back({std::move(write), std::move(then), std::move(always)});
  posted_.notify_one();
}

void CatalogueWriter::Stop() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
    posted_.notify_one();
  }
  // After the first join joinable() is false, so the destructor can call Stop again.
  if (thread_.joinable()) thread_.join();
}

void CatalogueWriter::Run() {
  std::unique_ptr<Catalogue> catalogue;
  for (;;) {
    std::deque<Job> jobs;
    {
      std::unique_lock<std::mutex> hold(lock_);
      posted_.wait(hold, [this] { return stop_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing is left
      // With 300 jobs waiting, one pass takes 256 and the next finds the other 44 without
      // sleeping, as the queue is not empty.
      while (!queue_.empty() && jobs.size() < kMostPerCommit) {
        jobs.push_back(std::move(queue_.front()));
        queue_.pop_front();
      }
    }
    try {
      if (!catalogue) catalogue = std::make_unique<Catalogue>();
      WriteBatch(*catalogue, jobs);
    } catch (const vidadi::PRException& e) {
      // The catalogue could not be opened or the transaction not begun:
      // the results are lost, and the resources are fetched again later.
      std::fprintf(stderr, "KorvoResourceSynchronizer: results not written: %s\n", e.what());
      for (Job& job : jobs) job.written = false;
      catalogue.reset();
    }
    Finish(jobs);
    // No catalogue here means the batch failed; the pause keeps repeated failures from spinning.
    if (!catalogue) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

void CatalogueWriter::WriteBatch(Catalogue& catalogue, std::deque<Job>& jobs) {
  vidadi::Connection& db = catalogue.db();
  db.SetAutoCommit(false);
  try {
    for (Job& job : jobs) {
      db.Execute("SAVEPOINT result");
      try {
        job.write(catalogue);
        db.Execute("RELEASE result");
        job.written = true;
      } catch (const vidadi::PRException& e) {
        std::fprintf(stderr, "KorvoResourceSynchronizer: a result was not written: %s\n", e.what());
        db.Execute("ROLLBACK TO result");
        // ROLLBACK TO undoes the changes but keeps the savepoint, so it is released before the
        // next job opens one of the same name.
        db.Execute("RELEASE result");
      }
    }
    db.Commit();
  } catch (...) {
    db.Rollback();
    db.Commit();
    throw;
  }
  // Follow-ups start only after the commit, and one that throws is logged without stopping the
  // rest.
  const Notifier::Batch together(notifier_);
  for (Job& job : jobs) {
    try {
      if (job.written && job.then) job.then(catalogue);
    } catch (const vidadi::PRException& e) {
      std::fprintf(stderr, "KorvoResourceSynchronizer: %s\n", e.what());
    }
  }
}

void CatalogueWriter::Finish(std::deque<Job>& jobs) {
  for (Job& job : jobs)
    if (job.always) job.always();
}

}  // namespace korvo
