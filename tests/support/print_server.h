#pragma once
// A real printing system for print tests: CUPS's cupsd started in the
// foreground on a loopback port, with its configuration, spool and state in
// a temporary folder of its own, stopped when the object goes. Its queues
// are "Generic PDF Printer" queues (cups-filters) whose device is a file, so
// a test reads what a printer would have been sent.
//
//   std::string why;
//   auto cups = verdant::testing::PrintServer::Start(why);
//   if (!cups) VIDADI_PEER_MISSING(why);   // a failure under CI=true
//   cups->AddQueue("Office", why);
//   setenv("CUPS_SERVER", cups->address().c_str(), 1);
//   ... print to the queue "Office" ...
//   cups->WaitUntilIdle("Office", why);
//   ... read cups->Output("Office") ...

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/peer_required.h"

namespace verdant::testing {

class PrintServer {
 public:
  /// Null, with the reason in `why`, when cupsd is missing or does not come up.
  static std::unique_ptr<PrintServer> Start(std::string& why);
  ~PrintServer();
  PrintServer(const PrintServer&) = delete;
  PrintServer& operator=(const PrintServer&) = delete;

  /// "127.0.0.1:PORT", what CUPS_SERVER names.
  std::string address() const;
  /// Adds an enabled queue that takes jobs; false with `why` when lpadmin fails.
  bool AddQueue(const std::string& queue, std::string& why) const;
  /// The queue stops taking jobs (they are refused, not held).
  bool RefuseJobs(const std::string& queue, std::string& why) const;
  /// Waits (up to a minute) until the queue has no job waiting or printing;
  /// false with `why` when it still has one.
  bool WaitUntilIdle(const std::string& queue, std::string& why) const;
  /// The file the queue's device writes: the last job's output.
  std::filesystem::path Output(const std::string& queue) const;
  /// cupsd's log so far (for failure messages).
  std::string ErrorLog() const;

 private:
  PrintServer(std::filesystem::path root, int port) : root_(std::move(root)), port_(port) {}
  bool Launch(std::string& why);
  /// Runs one of CUPS's commands against this server; its output in `output`.
  bool Run(const std::string& command, std::string& output) const;

  std::filesystem::path root_;
  int port_;
  pid_t pid_ = 0;
};

}  // namespace verdant::testing
