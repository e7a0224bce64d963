#include "net/dav/dav_request.h"

#include <array>

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "verd_files.h"

namespace vidadi::dav {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kUploadChunk = 64 * 1024;

/// A request file on Conduit's file system, closed and released when it goes.
class RequestFile {
 public:
  RequestFile(const DavSession& session, const std::string& url, const std::string& method,
              std::uint16_t mode) {
    fileSystem_ = gHost.conduit->InternetFileSystem();
    if (fileSystem_ == nullptr) return;
    const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), url.c_str(), method.c_str(), 0};
    path_ =
        gHost.support->MakePath(fileSystem_, gHost.core->InternAtom("EFSOpenData"), &spec, nullptr);
    if (gHost.support->OpenFile(fileSystem_, path_, mode, &file_) != 0) file_ = nullptr;
    if (file_ != nullptr)
      gHost.conduit->SetRequestConnection(file_, session.connection, session.credentials);
  }
  ~RequestFile() {
    // Closing a request that was answered cannot lose anything of ours.
    if (file_ != nullptr)
      WarnOfHostError("close the request", "", [&] { gHost.support->CloseFile(file_); });
    if (path_ != nullptr)
      WarnOfHostError("release the request's path", "",
                      [&] { gHost.support->ReleasePath(fileSystem_, path_); });
  }
  RequestFile(const RequestFile&) = delete;
  RequestFile& operator=(const RequestFile&) = delete;

  SXFile file() const { return file_; }

 private:
  SXFileSys fileSystem_ = nullptr;
  SXPath path_ = nullptr;
  SXFile file_ = nullptr;
};

bool InternetTablePresent() { return static_cast<bool>(gHost.conduit); }

void WriteAll(SXFile file, const char* bytes, std::size_t length) {
  std::size_t written = 0;
  while (written < length) {
    const std::size_t now = gHost.support->WriteFileBytes(file, bytes + written, length - written);
    if (now == 0) RaiseAnsweredError(FileErrorCode(kFileErrIO));
    written += now;
  }
}

std::string StatusFailure(const DavRequestSpec& spec, std::int32_t status) {
  return spec.method + " " + spec.url + " was answered " + std::to_string(status);
}

/// Why no whole answer came, naming the address.
std::string ExchangeFailure(const DavRequestSpec& spec, std::int32_t networkError) {
  switch (networkError) {
    case kNetErrTimeout:
      return spec.url + " did not answer in time: the server is busy or out of reach";
    case kNetErrNoConnection:
      return spec.url + " could not be reached: its server refuses connections or is down";
    case kNetErrNotFound:
      return spec.url + " could not be reached: its server's name is not known";
    default:
      return "the answer to " + spec.method + " " + spec.url + " did not arrive whole";
  }
}

}  // namespace

namespace {

/// Opens the request of a spec that reads its answer, with its headers and
/// body, and sends it; null (with the failure in the reply) when none could
/// be made. Raises what the host raised.
std::unique_ptr<RequestFile> OpenAndSend(const DavSession& session, const DavRequestSpec& spec,
                                         DavReply& reply) {
  if (spec.keepReply) reply.file = std::make_unique<DavOpenFile>(spec.url, spec.mode);
  auto request = std::make_unique<RequestFile>(session, spec.url, spec.method, spec.mode | 3);
  if (request->file() == nullptr) {
    reply.failure = "no request could be made for " + spec.url;
    return nullptr;
  }
  for (const auto& header : spec.headers)
    gHost.conduit->AddRequestHeaderField(request->file(), header.name.c_str(),
                                         header.value.c_str());
  if (spec.method == "PROPFIND") {
    gHost.conduit->AddRequestHeaderField(request->file(), "Content-Length", "0");
    gHost.conduit->AddRequestHeaderField(request->file(), "Depth", "1");
  } else if (spec.body != nullptr) {
    WriteAll(request->file(), spec.body->data(), spec.body->size());
  }
  gHost.support->WriteFileBytes(request->file(), nullptr, 0);  // sends
  return request;
}

/// Reads the answer of a sent request into the reply; 0 or -1 as
/// SendDavRequest answers.
std::int32_t ReadAnswer(RequestFile& request, const DavRequestSpec& spec, DavReply& reply) {
  std::int32_t result = 0;
  std::array<char, kReadChunk> chunk;
  std::int64_t kept = 0;
  bool sinkStopped = false;
  const std::int32_t readFailure = CatchHostError([&] {
    for (;;) {
      const std::size_t got =
          gHost.support->ReadFileBytes(request.file(), chunk.data(), chunk.size());
      if (got == 0) break;
      kept += static_cast<std::int64_t>(got);
      if (spec.maxReplyBytes >= 0 && kept > spec.maxReplyBytes) {
        reply.failure = "the answer to " + spec.method + " " + spec.url + " is longer than " +
                        std::to_string(spec.maxReplyBytes) + " bytes";
        result = -1;
        return;
      }
      if (reply.file) reply.file->Append(chunk.data(), got);
      if (spec.onBytes && !spec.onBytes(chunk.data(), got)) {
        sinkStopped = true;
        result = -1;
        return;
      }
    }
  });
  reply.networkError = gHost.conduit->RequestNetworkError(request.file());
  if (readFailure != 0 || reply.networkError != 0) {
    if (reply.failure.empty()) reply.failure = ExchangeFailure(spec, reply.networkError);
    result = -1;
  }
  reply.status = gHost.conduit->RequestStatus(request.file());
  for (const auto& name : spec.replyHeaders) {
    char* value = gHost.conduit->GetResponseHeader(request.file(), name.c_str(), 0);
    reply.headers.emplace_back(value != nullptr ? value : "");
    if (value != nullptr) gHost.support->Free(value);
  }
  if ((result == 0 || sinkStopped) && (reply.status < 200 || reply.status > 299)) {
    reply.failure =
        reply.status == 0 ? spec.url + " could not be reached" : StatusFailure(spec, reply.status);
    result = -1;
  }
  // "Not found" is an answer the callers read from the status.
  if (reply.status == 404 && reply.networkError == 0) result = 0;
  return result;
}

/// The end of one exchange: a host error's reason, and the kept answer
/// only for a request that succeeded.
std::int32_t Settle(std::int32_t code, std::int32_t result, const DavRequestSpec& spec,
                    DavReply& reply) {
  if (code != 0) {
    if (reply.failure.empty()) reply.failure = HostErrorText(code);
    result = -1;
  }
  if (result != 0 || !spec.keepReply) reply.file.reset();
  return result;
}

}  // namespace

std::int32_t SendDavRequest(const DavSession& session, const DavRequestSpec& spec,
                            DavReply& reply) {
  reply = DavReply{};
  if (!InternetTablePresent()) {
    reply.failure = "the host offers no HTTP service";
    return -1;
  }
  std::int32_t result = 0;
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
    result = request ? ReadAnswer(*request, spec, reply) : -1;
  });
  return Settle(code, result, spec, reply);
}

std::vector<std::int32_t> SendDavRequests(const DavSession& session,
                                          const std::vector<DavRequestSpec>& specs,
                                          std::vector<DavReply>& replies) {
  replies.clear();
  replies.resize(specs.size());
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
    gHost.support->SetFilePos(local, 0);
    std::array<char, kUploadChunk> chunk;
    bool wroteAny = false;
    for (;;) {
      const std::size_t got = gHost.support->ReadFileBytes(local, chunk.data(), chunk.size());
      if (got == 0) break;
      WriteAll(request.file(), chunk.data(), got);
      wroteAny = true;
    }
    // An empty file is sent as an empty body.
    if (!wroteAny) gHost.support->WriteFileBytes(request.file(), chunk.data(), 0);
    char answer = 0;
    const std::int32_t readFailure =
        CatchHostError([&] { gHost.support->ReadFileBytes(request.file(), &answer, 1); });
    const std::int32_t status = gHost.conduit->RequestStatus(request.file());
    if (status >= 200 && status <= 299 && readFailure == 0) {
      sent = true;
      return;
    }
    why = status == 0 ? url + " could not be reached"
                      : "PUT " + url + " was answered " + std::to_string(status);
  });
  if (code != 0 && why.empty()) why = HostErrorText(code);
  return sent;
}

}  // namespace vidadi::dav
