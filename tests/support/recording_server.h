#pragma once
// Our own small HTTP peer (recording_server.py, Python's standard library):
// records the exact bytes of every request and gives the answers a sound
// server never gives (a reply cut off, a wrong Content-Length, silence).
// Started on a loopback port, stopped when the object goes.

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/peer_required.h"

namespace verdant::testing {

class RecordingServer {
 public:
  /// Null, with the reason in `why`, when python3 is missing or the
  /// server does not come up.
  static std::unique_ptr<RecordingServer> Start(std::string& why);
  ~RecordingServer();
  RecordingServer(const RecordingServer&) = delete;
  RecordingServer& operator=(const RecordingServer&) = delete;

  std::string Url(const std::string& path) const;
  /// The bytes of request `number` (from 1); "" when it did not come.
  std::string Request(int number) const;
  /// How many requests came so far.
  int RequestCount() const;

 private:
  RecordingServer(std::filesystem::path folder, int port, pid_t pid)
      : folder_(std::move(folder)), port_(port), pid_(pid) {}

  std::filesystem::path folder_;
  int port_;
  pid_t pid_;
};

}  // namespace verdant::testing
