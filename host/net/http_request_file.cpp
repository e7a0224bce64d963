#include "host/net/http_request_file.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "host/net/async_reads.h"
#include "host/net/conduit_service.h"
#include "host/net/internet_settings.h"
#include "host/net/request_headers.h"
#include "host/net/web_exchange.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/script_deadline.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/files/file_errors.h"
#include "host/runtime/files/served_file.h"
#include "verd_files.h"

namespace verdant {

namespace {

constexpr int kWaitSliceMs = 50;
int gWaiting = 0;

class StWaiting {
 public:
  StWaiting() { ++gWaiting; }
  ~StWaiting() { --gWaiting; }
  StWaiting(const StWaiting&) = delete;
  StWaiting& operator=(const StWaiting&) = delete;
};

/// Takes a text that the plug-in allocated, wiping it before freeing.
std::string TakeHostText(char*& text) {
  if (text == nullptr) return {};
  std::string taken(text);
  std::memset(text, 0, taken.size());
  FreeBlock(text);
  text = nullptr;
  return taken;
}

}  // namespace

bool BlockingRequestWaiting() { return gWaiting > 0; }

HttpRequestFile::HttpRequestFile(const RequestPath& path)
    : pathKeeper_(path.shared_from_this()), path_(&path) {}

HttpRequestFile::~HttpRequestFile() {
  ForgetAsyncRead(this);
  if (transfer_) NoteWebAnswer(transfer_->spec(), *transfer_);
  if (transfer_ && !oneWay_ && !transfer_->Finished()) transfer_->Cancel();
}

HttpRequestFile& HttpRequestFile::Of(SXFile file) {
  auto* request = dynamic_cast<HttpRequestFile*>(DeviceOf(file));
  if (request == nullptr) RaiseBadArgument("the file is not an HTTP request");
  return *request;
}

void HttpRequestFile::Send() {
  if (transfer_) return;
  HttpRequestSpec spec;
  spec.url = path_->url();
  spec.verb = path_->verb();
  spec.headers = headers_;
  spec.body = std::move(body_);
  const HttpConnection* connection =
      connection_ > 0 ? &HttpConnectionOf(connection_) : FirstHttpConnection();
  if (connection != nullptr) spec.settings = connection->settings();
  // A web document's open or save, which the user waits for.
  ApplyWebExchange(spec);
  // The user may want servers given up on sooner than the connection says.
  const InternetSettings internet = ReadInternetSettings();
  spec.settings.transferMs = SilenceLimitMs(internet, spec.settings.transferMs);
  spec.settings.connectMs = SilenceLimitMs(internet, spec.settings.connectMs);
  transfer_ = HttpTransfer::Start(std::move(spec));
}

std::size_t HttpRequestFile::Write(const void* buffer, std::size_t size) {
  if (size == 0) {
    Send();
    return 0;
  }
  if (transfer_) RaiseFileError(kFileErrDenied, What(), "the request was sent already");
  body_.append(static_cast<const char*>(buffer), size);
  return size;
}

void HttpRequestFile::AnswerChallenge() {
  const std::optional<HttpChallenge> challenge = transfer_->PendingChallenge();
  if (!challenge) return;
  const HttpRequestSpec& spec = transfer_->spec();
  const HttpSettings& settings = spec.settings;
  // One open or save of a web document asks the user for its login once.
  if (auto recalled = std::make_unique<HttpCredentials>();
      RecallWebLogin(spec, *challenge, *recalled)) {
    transfer_->AnswerChallenge(std::move(recalled));
    return;
  }
  const ConduitAuthProc proc = challenge->proxy ? settings.proxy.proc : settings.server.proc;
  char* user = nullptr;
  char* password = nullptr;
  const bool given =
      proc != nullptr &&
      proc(challenge->server.c_str(), challenge->realm.c_str(), &user, &password,
           challenge->attempt, const_cast<char*>(challenge->scheme.c_str()), credentials_);
  std::unique_ptr<HttpCredentials> credentials;
  if (given && user != nullptr && password != nullptr) {
    credentials = std::make_unique<HttpCredentials>();
    credentials->user = TakeHostText(user);
    credentials->password = TakeHostText(password);
    KeepWebLogin(spec, *challenge, *credentials);
  }
  TakeHostText(user);
  TakeHostText(password);
  transfer_->AnswerChallenge(std::move(credentials));
}

bool HttpRequestFile::BytesOrEnd() { return transfer_->HasBytes() || transfer_->Finished(); }
bool HttpRequestFile::HeadersArrived() { return transfer_->HeadersKnown(); }

void HttpRequestFile::WaitFor(bool (HttpRequestFile::*ready)()) {
  const StWaiting waiting;
  for (;;) {
    const std::uint64_t seen = transfer_->Changes();
    if ((this->*ready)()) break;
    if (ScriptDeadlinePassed()) {
      // The script that waits has run out of time: so has its request.
      char seconds[32];
      std::snprintf(seconds, sizeof seconds, "%g", ScriptDeadlineSeconds());
      transfer_->GiveUp(kNetErrTimeout, What() + ": the script's time limit of " + seconds +
                                            " seconds ran out while it waited for the server");
      continue;
    }
    AnswerChallenge();
    // No events run meanwhile: whatever the window would do could call
    // into the code that waits here.
    transfer_->WaitForChange(seen, kWaitSliceMs);
  }
}

std::size_t HttpRequestFile::Read(void* buffer, std::size_t size) {
  Send();
  auto* bytes = static_cast<char*>(buffer);
  std::size_t total = 0;
  while (total < size) {
    WaitFor(&HttpRequestFile::BytesOrEnd);
    const std::size_t got = transfer_->TakeBytes(bytes + total, size - total);
    total += got;
    if (got == 0 && transfer_->Finished()) break;
  }
  // The bytes that came are delivered first; the next read tells the failure.
  if (total == 0 && transfer_->NetworkError() != kNetErrNone)
    RaiseFileError(kFileErrIO, What(), transfer_->ErrorText());
  return total;
}

void HttpRequestFile::Close() {
  ForgetAsyncRead(this);
  if (!transfer_) {
    Send();  // a one-way message: it finishes on its own thread
    oneWay_ = true;
    transfer_->LetGo();
    return;
  }
  if (!transfer_->Finished()) transfer_->Cancel();
}

void HttpRequestFile::UseConnection(std::int32_t connection, void* credentials) {
  if (transfer_) RaiseBadArgument(What() + ": the request was sent already");
  HttpConnectionOf(connection);  // raises for one not open
  connection_ = connection;
  credentials_ = credentials;
}

void HttpRequestFile::AddHeader(const std::string& name, const std::string& value) {
  if (transfer_) RaiseBadArgument(What() + ": the request was sent already");
  CheckHeaderField(name, value, What());
  headers_.push_back(name + ": " + value);
}

std::int32_t HttpRequestFile::Status() {
  Send();
  WaitFor(&HttpRequestFile::HeadersArrived);
  return transfer_->Status();
}

std::optional<std::string> HttpRequestFile::ResponseHeader(const std::string& name,
                                                           std::int32_t index) {
  Send();
  WaitFor(&HttpRequestFile::HeadersArrived);
  for (const HttpReplyHeader& header : transfer_->Headers())
    if (strcasecmp(header.name.c_str(), name.c_str()) == 0 && index-- == 0) return header.value;
  return std::nullopt;
}

std::int32_t HttpRequestFile::NetworkError() {
  return transfer_ ? transfer_->NetworkError() : kNetErrNone;
}

void HttpRequestFile::StartAsyncRead(SXFile self, void* buffer, std::int64_t offset,
                                     std::size_t length, ConduitReadProc proc, void* clientData) {
  if (proc == nullptr) RaiseBadArgument(What() + ": no completion for the read");
  if (buffer == nullptr && length > 0) RaiseBadArgument(What() + ": no buffer for the read");
  if (asyncRead_) RaiseBadArgument(What() + ": a read is still pending");
  Send();
  asyncRead_ = AsyncRead{self, buffer, offset, length, proc, clientData};
  WatchAsyncRead(this);
}

bool HttpRequestFile::CompleteAsyncRead() {
  if (!asyncRead_) return false;
  AnswerChallenge();
  // The reply's headers come with the first block, as a reader expects.
  const bool ready = transfer_->HeadersKnown() && (transfer_->HasBytes() || transfer_->Finished());
  if (!ready) return false;
  const AsyncRead read = *asyncRead_;
  asyncRead_.reset();
  ForgetAsyncRead(this);
  const std::size_t got = transfer_->TakeBytes(read.buffer, read.length);
  const std::int32_t error = got == 0 ? transfer_->NetworkError() : kNetErrNone;
  // The procedure may close the file (and so destroy this object).
  read.proc(read.file, read.buffer, read.offset, 0, got, error, read.clientData);
  return true;
}

}  // namespace verdant
