#include "host/mail/background_mail.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <cstdint>
#include <iterator>
#include <list>
#include <thread>

namespace verdant::background_mail {

namespace {

struct Job {
  std::uint64_t id = 0;
  std::function<std::string()> transfer;
  std::function<void(const std::string&)> ended;
  std::string why;  // written by the thread before it ends
  std::thread thread;
};

std::list<Job>& Jobs() {
  static std::list<Job> jobs;
  return jobs;
}

std::uint64_t gNextId = 1;

/// Joins the job's thread and runs its ending; the job goes first, since
/// the ending may start another mail.
void End(std::list<Job>::iterator job) {
  if (job->thread.joinable()) job->thread.join();
  const std::string why = std::move(job->why);
  const std::function<void(const std::string&)> ended = std::move(job->ended);
  Jobs().erase(job);
  if (ended) ended(why);
}

void EndById(std::uint64_t id) {
  for (auto job = Jobs().begin(); job != Jobs().end(); ++job)
    if (job->id == id) return End(job);
  // Ended already by FinishAll.
}

}  // namespace

void Start(std::function<std::string()> transfer, std::function<void(const std::string&)> ended) {
  Job& job = Jobs().emplace_back();
  job.id = gNextId++;
  job.transfer = std::move(transfer);
  job.ended = std::move(ended);
  const std::uint64_t id = job.id;
  QCoreApplication* app = QCoreApplication::instance();
  job.thread = std::thread([&job, id, app] {
    job.why = job.transfer();
    // Back on the main thread in a later turn of its event loop; without
    // one, FinishAll ends it.
    if (app != nullptr)
      QMetaObject::invokeMethod(
          app, [id] { EndById(id); }, Qt::QueuedConnection);
  });
}

bool UnderWay() { return !Jobs().empty(); }

void FinishAll() {
  while (!Jobs().empty()) End(Jobs().begin());
}

}  // namespace verdant::background_mail
