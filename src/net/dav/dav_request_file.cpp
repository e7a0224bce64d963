/*
 * Provides the steps that one WebDAV exchange is built from. RequestFile holds the open request
 * and OpenAndSend fills and sends it. DavAnswer then takes the answer block by block, and its
 * Finish reads the status and headers, which needs the request still open. Settle comes last and
 * decides whether the kept file stays. A reason already written to the reply's failure is mostly
 * kept, so that the first cause reaches the user.
 */
#include "net/dav/dav_request_file.h"

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "verd_files.h"

namespace vidadi::dav {

namespace {

std::string StatusFailure(const DavRequestSpec& spec, std::int32_t status) {
  return spec.method + " " + spec.url + " was answered " + std::to_string(status);
}

}  // namespace

std::string ExchangeFailure(const DavRequestSpec& spec, std::int32_t networkError) {
  switch (networkError) {
    case kNetErrTimeout:
      return spec.url + " did not answer in time: the server is busy or out of reach";
    case kNetErrNoConnection:
      return spec.url + " could not be reached: its server refuses connections or is down";
    case kNetErrNotFound:
      return spec.url + " could not be reached: its server's name is not known";
    // This also covers a network error of 0, as when a read raised but the host named no network
    // cause.
    default:
      return "the answer to " + spec.method + " " + spec.url + " did not arrive whole";
  }
}

// Does not report a failed open by itself: file() is then null, and callers must test it before
// use. The path is kept even so, and the destructor releases it.
RequestFile::RequestFile(const DavSession& session, const std::string& url,
                         const std::string& method, std::uint16_t mode) {
  fileSystem_ = gHost.conduit->InternetFileSystem();
  if (fileSystem_ == nullptr) return;
  const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), url.c_str(), method.c_str(), 0};
  path_ =
      gHost.support->MakePath(fileSystem_, gHost.core->InternAtom("EFSOpenData"), &spec, nullptr);
  if (gHost.support->OpenFile(fileSystem_, path_, mode, &file_) != 0) file_ = nullptr;
  if (file_ != nullptr)
    gHost.conduit->SetRequestConnection(file_, session.connection, session.credentials);
}

// The file is closed before its path is released, and either may be null after a failed open.
RequestFile::~RequestFile() {
  // Closing a request that was answered cannot lose anything of ours.
  if (file_ != nullptr)
    WarnOfHostError("close the request", "", [&] { gHost.support->CloseFile(file_); });
  if (path_ != nullptr)
    WarnOfHostError("release the request's path", "",
                    [&] { gHost.support->ReleasePath(fileSystem_, path_); });
}

void WriteRequestBytes(SXFile file, const char* bytes, std::size_t length) {
  std::size_t written = 0;
  while (written < length) {
    // The length passed is above 0 each time, and an empty body makes no call at all. This matters
    // because a write of length 0 is what sends the request in OpenAndSend.
    const std::size_t now = gHost.support->WriteFileBytes(file, bytes + written, length - written);
    if (now == 0) RaiseAnsweredError(FileErrorCode(kFileErrIO));
    written += now;
  }
}

// The other functions here use gHost.conduit without a test, so callers ask this first.
bool InternetTablePresent() { return static_cast<bool>(gHost.conduit); }

std::unique_ptr<RequestFile> OpenAndSend(const DavSession& session, const DavRequestSpec& spec,
                                         DavReply& reply) {
  // The local file is made first, so if that raises, no request has been opened. If the request
  // then cannot be made, Settle drops the file.
  if (spec.keepReply) reply.file = std::make_unique<DavOpenFile>(spec.url, spec.mode);
  auto request = std::make_unique<RequestFile>(session, spec.url, spec.method, spec.mode | 3);
  if (request->file() == nullptr) {
    reply.failure = "no request could be made for " + spec.url;
    return nullptr;
  }
  for (const auto& header : spec.headers)
    gHost.conduit->AddRequestHeaderField(request->file(), header.name.c_str(),
                                         header.value.c_str());
  // A PROPFIND goes out with an empty body, whatever the spec holds. Depth 1 asks for the resource
  // and its direct members, not the whole tree below it.
  if (spec.method == "PROPFIND") {
    gHost.conduit->AddRequestHeaderField(request->file(), "Content-Length", "0");
    gHost.conduit->AddRequestHeaderField(request->file(), "Depth", "1");
  } else if (spec.body != nullptr) {
    WriteRequestBytes(request->file(), spec.body->data(), spec.body->size());
  }
  // Headers and body must be complete by now. This empty write is needed after a body too.
  gHost.support->WriteFileBytes(request->file(), nullptr, 0);  // sends
  return request;
}

bool DavAnswer::Take(const char* bytes, std::size_t length) {
  // The block is counted before the test, so one that passes the bound is neither kept nor handed
  // on. With a bound of 100, blocks of 60 and 40 pass, but 60 and 60 make 120 and the second is
  // refused. A negative bound means no limit.
  kept_ += static_cast<std::int64_t>(length);
  if (spec_.maxReplyBytes >= 0 && kept_ > spec_.maxReplyBytes) {
    reply_.failure = "the answer to " + spec_.method + " " + spec_.url + " is longer than " +
                     std::to_string(spec_.maxReplyBytes) + " bytes";
    result_ = -1;
    return false;
  }
  if (reply_.file) reply_.file->Append(bytes, length);
  if (spec_.onBytes && !spec_.onBytes(bytes, length)) {
    // Noted apart from the result so that Finish can tell a stopped sink from an answer that was
    // too long.
    sinkStopped_ = true;
    result_ = -1;
    return false;
  }
  return true;
}

std::int32_t DavAnswer::Finish(SXFile request, bool readFailed) {
  reply_.networkError = gHost.conduit->RequestNetworkError(request);
  if (readFailed || reply_.networkError != 0) {
    // A reason from Take, such as an answer that was too long, is kept.
    if (reply_.failure.empty()) reply_.failure = ExchangeFailure(spec_, reply_.networkError);
    result_ = -1;
  }
  reply_.status = gHost.conduit->RequestStatus(request);
  for (const auto& name : spec_.replyHeaders) {
    char* value = gHost.conduit->GetResponseHeader(request, name.c_str(), 0);
    reply_.headers.emplace_back(value != nullptr ? value : "");
    // The host's text is copied into the reply first and then has to be freed here.
    if (value != nullptr) gHost.support->Free(value);
  }
  // A sink may stop because it was handed an error page, so for a status such as 500 the status
  // replaces its reason. A 404 gets a failure text here as well, although its result becomes 0
  // below; callers should go by the result and status, not by the text.
  if ((result_ == 0 || sinkStopped_) && (reply_.status < 200 || reply_.status > 299)) {
    reply_.failure = reply_.status == 0 ? spec_.url + " could not be reached"
                                        : StatusFailure(spec_, reply_.status);
    result_ = -1;
  }
  // "Not found" is an answer the callers read from the status.
  if (reply_.status == 404 && reply_.networkError == 0) result_ = 0;
  return result_;
}

std::int32_t Settle(std::int32_t code, std::int32_t result, const DavRequestSpec& spec,
                    DavReply& reply) {
  if (code != 0) {
    if (reply.failure.empty()) reply.failure = HostErrorText(code);
    result = -1;
  }
  // A 404 has result 0, so with keepReply its file stays and holds the body of that answer. Check
  // the status before using the file as the resource.
  if (result != 0 || !spec.keepReply) reply.file.reset();
  return result;
}

}  // namespace vidadi::dav
