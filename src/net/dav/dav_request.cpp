/*
 * Carries out blocking WebDAV exchanges, singly or in batches, and uploads local files. A request
 * goes through OpenAndSend, then ReadAnswer, which feeds blocks to a DavAnswer, and last Settle,
 * which fixes the result and the kept file. Host errors are caught around these steps and turned
 * into a result and a failure text. The host's internet table has to be checked before a request
 * is made, since the later steps use it unchecked.
 */
#include "net/dav/dav_request.h"

#include <array>

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "net/dav/dav_request_file.h"
#include "verd_files.h"

namespace vidadi::dav {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kUploadChunk = 64 * 1024;

/// Reads the answer of a sent request into the reply; 0 or -1 as
/// SendDavRequest answers.
std::int32_t ReadAnswer(RequestFile& request, const DavRequestSpec& spec, DavReply& reply) {
  DavAnswer answer(spec, reply);
  std::array<char, kReadChunk> chunk;
  // Errors raised while reading are caught here and not further out, so that Finish still runs and
  // can read the status and the network error from the open request.
  const std::int32_t readFailure = CatchHostError([&] {
    for (;;) {
      const std::size_t got =
          gHost.support->ReadFileBytes(request.file(), chunk.data(), chunk.size());
      // Reading ends at the end of the answer or as soon as Take refuses a block. Finish learns of
      // a refusal from the DavAnswer itself, not from this loop.
      if (got == 0 || !answer.Take(chunk.data(), got)) return;
    }
  });
  return answer.Finish(request.file(), readFailure != 0);
}

}  // namespace

std::int32_t SendDavRequest(const DavSession& session, const DavRequestSpec& spec,
                            DavReply& reply) {
  // Clears what an earlier exchange left in the reply, including its temporary file.
  reply = DavReply{};
  if (!InternetTablePresent()) {
    reply.failure = "the host offers no HTTP service";
    return -1;
  }
  std::int32_t result = 0;
  // Without the read bit the reply keeps status 0 and has no headers, even though the result is 0.
  if ((spec.mode & kFileModeRead) == 0) {  // nothing to fetch: an empty local file
    const std::int32_t code = CatchHostError([&] {
      if (spec.keepReply) reply.file = std::make_unique<DavOpenFile>(spec.url, spec.mode);
    });
    if (code == 0) return 0;
    reply.failure = HostErrorText(code);
    return -1;
  }
  const std::int32_t code = CatchHostError([&] {
    const std::unique_ptr<RequestFile> request = OpenAndSend(session, spec, reply);
    // A null request means that OpenAndSend has already put the reason in the reply. The request
    // closes at the end of this block, before Settle.
    result = request ? ReadAnswer(*request, spec, reply) : -1;
  });
  return Settle(code, result, spec, reply);
}

std::vector<std::int32_t> SendDavRequests(const DavSession& session,
                                          const std::vector<DavRequestSpec>& specs,
                                          std::vector<DavReply>& replies) {
  replies.clear();
  replies.resize(specs.size());
  // Results start at -1, so a request that could not be made counts as failed without further
  // work.
  std::vector<std::int32_t> results(specs.size(), -1);
  if (!InternetTablePresent()) {
    for (DavReply& reply : replies) reply.failure = "the host offers no HTTP service";
    return results;
  }
  // Every request of the batch is under way before the first answer is
  // read: the server answers them side by side.
  std::vector<std::unique_ptr<RequestFile>> requests(specs.size());
  std::vector<std::int32_t> codes(specs.size(), 0);
  for (std::size_t i = 0; i < specs.size(); ++i)
    codes[i] = CatchHostError([&] { requests[i] = OpenAndSend(session, specs[i], replies[i]); });
  for (std::size_t i = 0; i < specs.size(); ++i) {
    // An answer is read only if its request was opened and sent without an error. One failed
    // request does not stop the others, and each index still gets its own result and reply.
    if (codes[i] == 0 && requests[i])
      codes[i] =
          CatchHostError([&] { results[i] = ReadAnswer(*requests[i], specs[i], replies[i]); });
    requests[i].reset();  // each request's file closes once its answer is read
    results[i] = Settle(codes[i], results[i], specs[i], replies[i]);
  }
  return results;
}

bool PutLocalFile(const DavSession& session, const std::string& url, SXFile local,
                  const std::vector<HTTPHeader>& headers, std::string& why) {
  if (!InternetTablePresent()) {
    why = "the host offers no HTTP service";
    return false;
  }
  bool sent = false;
  const std::int32_t code = CatchHostError([&] {
    RequestFile request(session, url, "PUT", 3);
    if (request.file() == nullptr) {
      why = "no request could be made for " + url;
      return;
    }
    for (const auto& header : headers)
      gHost.conduit->AddRequestHeaderField(request.file(), header.name.c_str(),
                                           header.value.c_str());
    // The local file's position may be anywhere, so the upload starts by going back to 0.
    // Afterwards the position is left where the reading ended.
    gHost.support->SetFilePos(local, 0);
    std::array<char, kUploadChunk> chunk;
    bool wroteAny = false;
    for (;;) {
      const std::size_t got = gHost.support->ReadFileBytes(local, chunk.data(), chunk.size());
      if (got == 0) break;
      WriteRequestBytes(request.file(), chunk.data(), got);
      wroteAny = true;
    }
    // An empty file is sent as an empty body.
    if (!wroteAny) gHost.support->WriteFileBytes(request.file(), chunk.data(), 0);
    // The byte read is not used. The read comes before the question for the status, and if it
    // raises, even a status of 200 to 299 does not count as sent.
    char answer = 0;
    const std::int32_t readFailure =
        CatchHostError([&] { gHost.support->ReadFileBytes(request.file(), &answer, 1); });
    const std::int32_t status = gHost.conduit->RequestStatus(request.file());
    if (status >= 200 && status <= 299 && readFailure == 0) {
      sent = true;
      return;
    }
    // No status: why no answer came (a server that stayed silent was reached).
    why = status == 0 ? ExchangeFailure(DavRequestSpec{url, "PUT"},
                                        gHost.conduit->RequestNetworkError(request.file()))
                      : "PUT " + url + " was answered " + std::to_string(status);
  });
  // The host's text is used only when no more exact reason was noted above.
  if (code != 0 && why.empty()) why = HostErrorText(code);
  return sent;
}

}  // namespace vidadi::dav
