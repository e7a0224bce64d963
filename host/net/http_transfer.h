#pragma once
// One HTTP exchange, run by a worker of the transfer pool. The main thread
// hands it the whole request, then takes the reply's bytes as they come,
// answers the server's requests for credentials (the worker waits for
// that), or cancels it. Workers and their curl handles outlive a request:
// an idle worker takes the next one, so its kept connections, name look-ups
// and TLS sessions serve the requests that follow. Everything here but Run
// is called on the main thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "host/net/http_connection.h"

namespace verdant {

/// What a request sends, fixed when it is sent.
struct HttpRequestSpec {
  std::string url;
  std::string verb;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  HttpSettings settings;
};

struct HttpReplyHeader {
  std::string name;
  std::string value;
};

/// A server's (or the proxy's) request for credentials.
struct HttpChallenge {
  bool proxy = false;
  std::string server;  // host, and ":port" when the URL gives one
  std::string scheme;  // "http" or "https"
  std::string realm;
  std::int32_t attempt = 0;  // from 1
};

struct HttpCredentials {
  std::string user;
  std::string password;
  ~HttpCredentials();  // wipes the password
};

class HttpTransfer {
 public:
  /// Hands the exchange to an idle worker (a new one when none is idle).
  static std::shared_ptr<HttpTransfer> Start(HttpRequestSpec spec);

  /// True once the reply's status and headers are known, or it failed.
  bool HeadersKnown();
  std::int32_t Status();  // 0 until known, or when there is no reply
  std::vector<HttpReplyHeader> Headers();
  /// Moves up to `size` received bytes into `buffer`; answers how many.
  std::size_t TakeBytes(void* buffer, std::size_t size);
  /// Reply bytes are waiting to be taken.
  bool HasBytes();
  /// The exchange has ended (every received byte may still wait).
  bool Finished();
  std::int32_t NetworkError();  // a ConduitNetworkError
  std::string ErrorText();
  /// The challenge the thread waits on, if any.
  std::optional<HttpChallenge> PendingChallenge();
  /// Answers the pending challenge: retry with these credentials, or none
  /// to give up (the challenge becomes the reply).
  void AnswerChallenge(std::unique_ptr<HttpCredentials> credentials);
  /// Stops the exchange; bytes not taken are dropped.
  void Cancel();
  /// Ends the exchange as failed with this network error and text (a wait
  /// that ran out of time); bytes not taken are dropped.
  void GiveUp(std::int32_t error, std::string text);
  /// Nobody will take the reply's bytes (a message sent one way): they are
  /// dropped as they come, and the exchange runs to its end on its own.
  void LetGo();
  /// Counts the changes so far; a waiter reads it before it looks, so that
  /// a change made between its look and its wait is not missed.
  std::uint64_t Changes();
  /// Waits until a change after the `seen`th, or until `ms` passed.
  void WaitForChange(std::uint64_t seen, int ms);

  const HttpRequestSpec& spec() const { return spec_; }

  /// Runs the exchange on a worker's handle (reset first, its kept
  /// connections stay). Called on the worker's thread.
  void Run(void* curlHandle);

 private:
  explicit HttpTransfer(HttpRequestSpec spec) : spec_(std::move(spec)) {}
  void Changed();        // with mutex_ held
  bool Holding() const;  // the reply is a challenge that may be answered
  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
  static int OnProgress(void* self, long long, long long, long long, long long);

  const HttpRequestSpec spec_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Guarded by mutex_:
  std::int32_t status_ = 0;
  std::vector<HttpReplyHeader> headers_;
  bool headersKnown_ = false;
  std::string reply_;
  std::size_t replyTaken_ = 0;
  bool letGo_ = false;
  std::string held_;  // the body of a challenge being answered
  bool finished_ = false;
  bool cancelled_ = false;
  std::int32_t error_ = 0;
  std::string errorText_;
  std::optional<HttpChallenge> challenge_;
  bool answered_ = false;
  std::unique_ptr<HttpCredentials> answer_;
  std::int32_t attempts_ = 0;
  std::uint64_t changes_ = 0;
  // The worker's own (no lock): when bytes last moved either way, to give
  // up on a server silent for longer than the time-out.
  long long movedBytes_ = -1;
  std::chrono::steady_clock::time_point lastMoved_;
  bool silentTooLong_ = false;
};

/// Cancels every exchange still running and stops the pool's workers.
void StopAllTransfers();
/// The pool's worker threads, idle or not (for tests).
std::size_t TransferWorkerCount();

}  // namespace verdant
