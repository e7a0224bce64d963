#pragma once
// WebDAV requests whose answers are read in the background: every request
// of the exchange is sent at once, the host hands their answers over in
// its idle processing, and the exchange's completion runs in a later idle
// turn, once the last answer ended. Nothing waits, so the window goes on
// painting and taking input while a server is slow.
//
//   pending_ = dav::DavExchange::Start(session, {spec}, [this](auto results, auto replies) {
//     ...  // may start the next exchange, or destroy this one
//   });
//
// Owner: whoever started it. Destroying the exchange cancels the requests
// still out; its completion then never runs. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "net/dav/dav_request.h"

namespace vidadi::dav {

class DavExchange {
 public:
  /// One result (as SendDavRequest's) and one reply per spec, in order.
  using Done =
      std::function<void(std::vector<std::int32_t> results, std::vector<DavReply> replies)>;

  /// Sends the requests; `done` runs later (never inside Start), also when
  /// none could be sent. The specs' sinks (onBytes) are called as blocks
  /// come, from idle processing.
  static std::unique_ptr<DavExchange> Start(const DavSession& session,
                                            std::vector<DavRequestSpec> specs, Done done);
  ~DavExchange();
  DavExchange(const DavExchange&) = delete;
  DavExchange& operator=(const DavExchange&) = delete;

 private:
  struct Pending;
  DavExchange(std::vector<DavRequestSpec> specs, Done done);

  static void OnRead(SXFile request, void* buffer, std::int64_t offset, std::int32_t reserved,
                     std::size_t length, std::int32_t error, void* clientData);
  static void OnIdle(void* clientData);
  void ReadOn(Pending& one);
  void Received(Pending& one, std::size_t length, std::int32_t error);
  void End(Pending& one, std::int32_t code, bool readFailed);

  std::vector<DavRequestSpec> specs_;
  std::vector<DavReply> replies_;
  std::vector<std::int32_t> results_;
  std::vector<std::unique_ptr<Pending>> pending_;
  std::size_t ended_ = 0;
  bool idleRegistered_ = false;
  Done done_;
};

}  // namespace vidadi::dav
