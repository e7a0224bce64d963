#pragma once
// The pieces one WebDAV exchange is made of, whether its answer is read at
// once (dav_request.h) or in the background (dav_exchange.h): the request
// file on Conduit's file system, its sending, and the taking in of its
// answer block by block. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "net/dav/dav_request.h"
#include "verd_types.h"

namespace vidadi::dav {

/// A request file on Conduit's file system, closed and released when it goes.
class RequestFile {
 public:
  RequestFile(const DavSession& session, const std::string& url, const std::string& method,
              std::uint16_t mode);
  ~RequestFile();
  RequestFile(const RequestFile&) = delete;
  RequestFile& operator=(const RequestFile&) = delete;

  SXFile file() const { return file_; }

 private:
  SXFileSys fileSystem_ = nullptr;
  SXPath path_ = nullptr;
  SXFile file_ = nullptr;
};

bool InternetTablePresent();
/// Writes the bytes into a request's body; raises a host file error when
/// the request takes no more.
void WriteRequestBytes(SXFile file, const char* bytes, std::size_t length);

/// Opens the request of a spec that reads its answer, with its headers and
/// body, and sends it; null (with the failure in the reply) when none could
/// be made. Raises what the host raised.
std::unique_ptr<RequestFile> OpenAndSend(const DavSession& session, const DavRequestSpec& spec,
                                         DavReply& reply);

/// The answer of one sent request as it comes: its blocks kept, handed on
/// or refused, then the status and headers read into the reply.
class DavAnswer {
 public:
  DavAnswer(const DavRequestSpec& spec, DavReply& reply) : spec_(spec), reply_(reply) {}

  /// Takes one block of the answer; false when the answer is refused (too
  /// long, or its sink stopped it): no more is read then.
  bool Take(const char* bytes, std::size_t length);
  /// Once the reading ended (`readFailed`: a blocking read raised): fills
  /// the reply and answers 0 or -1 as SendDavRequest does.
  std::int32_t Finish(SXFile request, bool readFailed);

 private:
  const DavRequestSpec& spec_;
  DavReply& reply_;
  std::int64_t kept_ = 0;
  std::int32_t result_ = 0;
  bool sinkStopped_ = false;
};

/// Why no whole answer to the request came (a ConduitNetworkError), naming
/// the address.
std::string ExchangeFailure(const DavRequestSpec& spec, std::int32_t networkError);

/// The end of one exchange: a host error's reason, and the kept answer
/// only for a request that succeeded.
std::int32_t Settle(std::int32_t code, std::int32_t result, const DavRequestSpec& spec,
                    DavReply& reply);

}  // namespace vidadi::dav
