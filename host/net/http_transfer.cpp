#include "host/net/http_transfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <deque>
#include <list>
#include <thread>

#include "host/net/network_error.h"
#include "host/net/request_headers.h"

namespace verdant {

namespace {

constexpr std::int32_t kUnauthorized = 401;
constexpr std::int32_t kProxyUnauthorized = 407;
// A procedure that answers every challenge must not loop for ever.
constexpr std::int32_t kMostAttempts = 10;
// Reply bytes that may wait for the reader before the worker waits too.
constexpr std::size_t kMostWaitingBytes = std::size_t{4} << 20;

// An idle worker waits this long for work before it ends, unless it is
// the last one (which keeps its connections for the next request).
constexpr auto kIdleWorkerLife = std::chrono::seconds(30);

struct CurlCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlCleanup>;

/// The workers that run exchanges, each on a curl handle of its own that
/// it keeps. Requests go to the worker that became idle last, so a run of
/// requests to one server keeps using one handle and its connection.
class TransferPool {
 public:
  static TransferPool& Get() {
    static TransferPool pool;
    return pool;
  }

  void Start(std::shared_ptr<HttpTransfer> transfer) {
    const std::lock_guard lock(mutex_);
    ReapEnded();
    queue_.push_back(transfer);
    active_.push_back(std::move(transfer));
    // A worker whose exchange has finished is on its way back for more.
    const std::size_t returning = std::count_if(
        running_.begin(), running_.end(),
        [](const std::shared_ptr<HttpTransfer>& running) { return running->Finished(); });
    if (queue_.size() > idle_ + returning) {
      Worker& worker = workers_.emplace_back();
      worker.thread = std::thread([this, &worker] { Serve(worker); });
    }
    work_.notify_one();
  }

  void Stop() {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    for (const auto& transfer : active_) transfer->Cancel();
    work_.notify_all();
    std::list<Worker> workers = std::move(workers_);
    workers_.clear();
    lock.unlock();
    for (Worker& worker : workers)
      if (worker.thread.joinable()) worker.thread.join();
    lock.lock();
    queue_.clear();
    active_.clear();
    running_.clear();
    stopping_ = false;
  }

  std::size_t Active() {
    const std::lock_guard lock(mutex_);
    return active_.size();
  }

  std::size_t Workers() {
    const std::lock_guard lock(mutex_);
    ReapEnded();
    return workers_.size();
  }

  ~TransferPool() { Stop(); }

 private:
  struct Worker {
    std::thread thread;
    bool ended = false;
  };

  void ReapEnded() {  // with mutex_ held
    for (auto it = workers_.begin(); it != workers_.end();) {
      if (!it->ended) {
        ++it;
        continue;
      }
      it->thread.join();  // it has left Serve: the join is immediate
      it = workers_.erase(it);
    }
  }

  void Serve(Worker& self) {
    CurlHandle curl(curl_easy_init());
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      const bool woken =
          work_.wait_for(lock, kIdleWorkerLife, [this] { return stopping_ || !queue_.empty(); });
      --idle_;
      if (stopping_ || (!woken && idle_ > 0)) break;
      if (queue_.empty()) continue;
      std::shared_ptr<HttpTransfer> transfer = std::move(queue_.front());
      queue_.pop_front();
      running_.push_back(transfer);
      lock.unlock();
      transfer->Run(curl.get());
      lock.lock();
      std::erase(running_, transfer);
      std::erase(active_, transfer);
    }
    self.ended = true;
  }

  std::mutex mutex_;
  std::condition_variable work_;
  std::deque<std::shared_ptr<HttpTransfer>> queue_;
  std::vector<std::shared_ptr<HttpTransfer>> active_;   // queued or running
  std::vector<std::shared_ptr<HttpTransfer>> running_;  // taken by a worker
  std::list<Worker> workers_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, ListCleanup>;

bool HasHeader(const std::vector<std::string>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const std::string& line) { return HeaderNameIs(line, name); });
}

HeaderList BuildHeaders(const HttpRequestSpec& spec) {
  std::vector<std::string> lines;
  if (!spec.settings.acceptTypes.empty() && !HasHeader(spec.headers, "Accept")) {
    std::string accept = "Accept: ";
    for (std::size_t i = 0; i < spec.settings.acceptTypes.size(); ++i)
      accept += (i ? ", " : "") + spec.settings.acceptTypes[i];
    lines.push_back(accept);
  }
  lines.insert(lines.end(), spec.headers.begin(), spec.headers.end());
  // curl's own additions that a request did not ask for.
  if (!HasHeader(spec.headers, "Expect")) lines.emplace_back("Expect:");
  if (!HasHeader(spec.headers, "Content-Type")) lines.emplace_back("Content-Type:");
  curl_slist* list = nullptr;
  for (const std::string& line : lines) {
    curl_slist* grown = curl_slist_append(list, line.c_str());
    if (grown == nullptr) {
      curl_slist_free_all(list);
      return nullptr;
    }
    list = grown;
  }
  return HeaderList(list);
}

void ChooseVerb(CURL* curl, const HttpRequestSpec& spec) {
  const std::string& verb = spec.verb;
  if (verb == "GET" && spec.body.empty()) {
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    return;
  }
  if (verb == "HEAD") {
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    return;
  }
  if (!spec.body.empty() || verb == "POST" || verb == "PUT") {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(spec.body.size()));
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, spec.body.data());
  }
  curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, verb.c_str());
}

std::string ServerOf(const std::string& url) {
  std::string server;
  if (CURLU* parts = curl_url()) {
    if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
      char* host = nullptr;
      char* port = nullptr;
      if (curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK) server = host;
      if (curl_url_get(parts, CURLUPART_PORT, &port, 0) == CURLUE_OK)
        server += ":" + std::string(port);
      curl_free(host);
      curl_free(port);
    }
    curl_url_cleanup(parts);
  }
  return server;
}

/// The realm of a WWW-Authenticate or Proxy-Authenticate value.
std::string RealmOf(const std::vector<HttpReplyHeader>& headers, bool proxy) {
  const char* wanted = proxy ? "Proxy-Authenticate" : "WWW-Authenticate";
  for (const HttpReplyHeader& header : headers) {
    if (strcasecmp(header.name.c_str(), wanted) != 0) continue;
    const std::string& value = header.value;
    std::size_t at = 0;
    while ((at = value.find("realm=", at)) != std::string::npos) {
      if (at == 0 || value[at - 1] == ' ' || value[at - 1] == ',') break;
      at += 6;
    }
    if (at == std::string::npos) continue;
    at += 6;
    if (at < value.size() && value[at] == '"') {
      const std::size_t end = value.find('"', at + 1);
      return value.substr(at + 1, end == std::string::npos ? end : end - at - 1);
    }
    const std::size_t end = value.find_first_of(", ", at);
    return value.substr(at, end == std::string::npos ? end : end - at);
  }
  return {};
}

}  // namespace

HttpCredentials::~HttpCredentials() {
  volatile char* bytes = password.data();
  for (std::size_t i = 0; i < password.size(); ++i) bytes[i] = 0;
}

std::shared_ptr<HttpTransfer> HttpTransfer::Start(HttpRequestSpec spec) {
  std::shared_ptr<HttpTransfer> transfer(new HttpTransfer(std::move(spec)));
  TransferPool::Get().Start(transfer);
  return transfer;
}

void HttpTransfer::Changed() {
  ++changes_;
  changed_.notify_all();
}

bool HttpTransfer::Holding() const {
  const HttpAuthentication& auth =
      status_ == kProxyUnauthorized ? spec_.settings.proxy : spec_.settings.server;
  return (status_ == kUnauthorized || status_ == kProxyUnauthorized) && auth.enabled &&
         auth.proc != nullptr && attempts_ < kMostAttempts;
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  std::unique_lock lock(transfer->mutex_);
  // The reader takes the reply at its own pace: the worker waits while much
  // is waiting, so that a reply larger than the reader will take is never
  // held in memory whole.
  transfer->changed_.wait(lock, [transfer] {
    return transfer->cancelled_ || transfer->letGo_ ||
           transfer->reply_.size() - transfer->replyTaken_ < kMostWaitingBytes;
  });
  if (transfer->cancelled_) return 0;  // stops the transfer
  if (transfer->letGo_) return size * count;
  (transfer->Holding() ? transfer->held_ : transfer->reply_).append(data, size * count);
  transfer->Changed();
  return size * count;
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  const std::lock_guard lock(transfer->mutex_);
  if (line.starts_with("HTTP/")) {
    // Each reply (an interim one, a challenge that curl answers itself)
    // starts afresh.
    transfer->headers_.clear();
    const std::size_t blank = line.find(' ');
    transfer->status_ = blank == std::string_view::npos
                            ? 0
                            : std::atoi(std::string(line.substr(blank + 1)).c_str());
  } else if (line.empty()) {
    if (transfer->status_ >= 200 && !transfer->Holding()) {
      transfer->headersKnown_ = true;
      transfer->Changed();
    }
  } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    transfer->headers_.push_back({std::string(line.substr(0, colon)), std::string(value)});
  }
  return size * count;
}

int HttpTransfer::OnProgress(void* self, long long, long long downloaded, long long,
                             long long uploaded) {
  auto* transfer = static_cast<HttpTransfer*>(self);
  // The time-out is the longest the server may stay silent. Curl's own low
  // speed check counts the request's upload into its speed for seconds
  // after it went, so a server that waits to answer is waited for longer.
  const auto now = std::chrono::steady_clock::now();
  if (downloaded + uploaded != transfer->movedBytes_) {
    transfer->movedBytes_ = downloaded + uploaded;
    transfer->lastMoved_ = now;
  } else if (transfer->spec_.settings.transferMs > 0 &&
             now - transfer->lastMoved_ >
                 std::chrono::milliseconds(transfer->spec_.settings.transferMs)) {
    transfer->silentTooLong_ = true;
    return 1;
  }
  const std::lock_guard lock(transfer->mutex_);
  return transfer->cancelled_ ? 1 : 0;
}

void HttpTransfer::Run(void* curlHandle) {
  auto* h = static_cast<CURL*>(curlHandle);
  const HeaderList headers = BuildHeaders(spec_);
  auto fail = [this](std::int32_t error, std::string text) {
    const std::lock_guard lock(mutex_);
    error_ = error;
    errorText_ = std::move(text);
    headersKnown_ = true;
    finished_ = true;
    Changed();
  };
  if (h == nullptr || !headers) return fail(kNetErrAborted, "no memory for the request");
  // Back to the defaults; the handle keeps its connections, name look-ups
  // and TLS sessions. It would keep its cookie jar too, and so the jar
  // leaves with the exchange: the connection that owns it may close.
  curl_easy_reset(h);
  struct StJarLeaves {
    CURL* handle;
    ~StJarLeaves() { curl_easy_setopt(handle, CURLOPT_SHARE, nullptr); }
  } jarLeaves{h};
  curl_easy_setopt(h, CURLOPT_URL, spec_.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);  // callers see redirections
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, spec_.settings.userAgent.c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  ChooseVerb(h, spec_);
  if (spec_.settings.cookies) spec_.settings.cookies->Share(h);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(spec_.settings.connectMs));
  if (spec_.settings.transferMs > 0) {
    // The time-out is the longest the server may stay silent, so a long
    // download that keeps coming is not cut.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME,
                     std::max(1L, static_cast<long>((spec_.settings.transferMs + 999) / 1000)));
  }
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
  char curlError[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, curlError);

  std::unique_ptr<HttpCredentials> credentials;
  for (;;) {
    curlError[0] = '\0';
    movedBytes_ = -1;
    silentTooLong_ = false;
    const CURLcode result = curl_easy_perform(h);
    std::unique_lock lock(mutex_);
    if (cancelled_) break;
    if (result != CURLE_OK && silentTooLong_) {
      lock.unlock();
      // Worded as curl words its own stall, which the callers know.
      return fail(kNetErrTimeout, "Operation too slow: the server sent nothing for " +
                                      std::to_string((spec_.settings.transferMs + 999) / 1000) +
                                      " seconds");
    }
    if (result != CURLE_OK) {
      lock.unlock();
      return fail(NetworkErrorOf(result),
                  *curlError != '\0' ? curlError : curl_easy_strerror(result));
    }
    if (!Holding()) break;
    challenge_ = HttpChallenge{status_ == kProxyUnauthorized, ServerOf(spec_.url),
                               spec_.url.starts_with("https:") ? "https" : "http",
                               RealmOf(headers_, status_ == kProxyUnauthorized), ++attempts_};
    answered_ = false;
    Changed();
    changed_.wait(lock, [this] { return answered_ || cancelled_; });
    challenge_.reset();
    if (cancelled_) break;
    if (!answer_) {
      // Given up: the challenge is the reply.
      reply_.append(held_);
      attempts_ = kMostAttempts;
      break;
    }
    credentials = std::move(answer_);
    held_.clear();
    const bool proxy = status_ == kProxyUnauthorized;
    curl_easy_setopt(h, proxy ? CURLOPT_PROXYUSERNAME : CURLOPT_USERNAME,
                     credentials->user.c_str());
    curl_easy_setopt(h, proxy ? CURLOPT_PROXYPASSWORD : CURLOPT_PASSWORD,
                     credentials->password.c_str());
    curl_easy_setopt(h, proxy ? CURLOPT_PROXYAUTH : CURLOPT_HTTPAUTH, CURLAUTH_ANY);
  }
  const std::lock_guard lock(mutex_);
  if (cancelled_ && error_ == 0) {
    error_ = kNetErrAborted;
    errorText_ = "the request was cancelled";
  }
  headersKnown_ = true;
  finished_ = true;
  Changed();
}

bool HttpTransfer::HeadersKnown() {
  const std::lock_guard lock(mutex_);
  return headersKnown_;
}

std::int32_t HttpTransfer::Status() {
  const std::lock_guard lock(mutex_);
  return headersKnown_ && error_ == 0 ? status_ : 0;
}

std::vector<HttpReplyHeader> HttpTransfer::Headers() {
  const std::lock_guard lock(mutex_);
  return headersKnown_ ? headers_ : std::vector<HttpReplyHeader>{};
}

std::size_t HttpTransfer::TakeBytes(void* buffer, std::size_t size) {
  const std::lock_guard lock(mutex_);
  const std::size_t count = std::min(size, reply_.size() - replyTaken_);
  std::memcpy(buffer, reply_.data() + replyTaken_, count);
  replyTaken_ += count;
  if (replyTaken_ == reply_.size()) {
    reply_.clear();
    replyTaken_ = 0;
  } else if (replyTaken_ >= kMostWaitingBytes) {
    // What was taken goes, so the buffer stays near the waiting bytes.
    reply_.erase(0, replyTaken_);
    replyTaken_ = 0;
  }
  if (count > 0) Changed();  // room for a waiting worker
  return count;
}

bool HttpTransfer::HasBytes() {
  const std::lock_guard lock(mutex_);
  return reply_.size() > replyTaken_;
}

bool HttpTransfer::Finished() {
  const std::lock_guard lock(mutex_);
  return finished_;
}

std::int32_t HttpTransfer::NetworkError() {
  const std::lock_guard lock(mutex_);
  return error_;
}

std::string HttpTransfer::ErrorText() {
  const std::lock_guard lock(mutex_);
  return errorText_;
}

std::optional<HttpChallenge> HttpTransfer::PendingChallenge() {
  const std::lock_guard lock(mutex_);
  return answered_ ? std::nullopt : challenge_;
}

void HttpTransfer::AnswerChallenge(std::unique_ptr<HttpCredentials> credentials) {
  const std::lock_guard lock(mutex_);
  answer_ = std::move(credentials);
  answered_ = true;
  Changed();
}

void HttpTransfer::GiveUp(std::int32_t error, std::string text) {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
  reply_.clear();
  replyTaken_ = 0;
  error_ = error;
  errorText_ = std::move(text);
  headersKnown_ = true;
  finished_ = true;
  Changed();
}

void HttpTransfer::LetGo() {
  const std::lock_guard lock(mutex_);
  letGo_ = true;
  reply_.clear();
  replyTaken_ = 0;
  Changed();
}

void HttpTransfer::Cancel() {
  const std::lock_guard lock(mutex_);
  cancelled_ = true;
  reply_.clear();
  replyTaken_ = 0;
  Changed();
}

std::uint64_t HttpTransfer::Changes() {
  const std::lock_guard lock(mutex_);
  return changes_;
}

void HttpTransfer::WaitForChange(std::uint64_t seen, int ms) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return changes_ != seen; });
}

void StopAllTransfers() { TransferPool::Get().Stop(); }

std::size_t TransferWorkerCount() { return TransferPool::Get().Workers(); }

}  // namespace verdant
