#include "async_reads.h"

#include <algorithm>
#include <vector>

#include "event_loop.h"
#include "host_errors.h"
#include "http_request_file.h"

namespace verdant {

namespace {

// Once a tick: transfers do not wake the main thread, so it looks.
constexpr std::int32_t kPollTicks = 1;

std::vector<HttpRequestFile*>& Watched() {
  static std::vector<HttpRequestFile*> watched;
  return watched;
}

bool IsWatched(HttpRequestFile* request) {
  const auto& watched = Watched();
  return std::find(watched.begin(), watched.end(), request) != watched.end();
}

void OnIdle(void*) { CompleteAsyncReads(); }

}  // namespace

void WatchAsyncRead(HttpRequestFile* request) {
  if (IsWatched(request)) return;
  if (Watched().empty()) RegisterIdleProc(&OnIdle, nullptr, kPollTicks);
  Watched().push_back(request);
}

void ForgetAsyncRead(HttpRequestFile* request) {
  auto& watched = Watched();
  const auto it = std::find(watched.begin(), watched.end(), request);
  if (it == watched.end()) return;
  watched.erase(it);
  if (watched.empty()) UnregisterIdleProc(&OnIdle, nullptr);
}

bool AsyncReadsPending() { return !Watched().empty(); }

int CompleteAsyncReads() {
  int ran = 0;
  // A completion may close any request, or start the next read.
  const std::vector<HttpRequestFile*> snapshot = Watched();
  for (HttpRequestFile* request : snapshot) {
    if (!IsWatched(request)) continue;
    const StHostFrame frame;
    try {
      if (request->CompleteAsyncRead()) ++ran;
    } catch (const HostError&) {
      // The completion's own failure ended its request; the others go on.
      ForgetAsyncRead(request);
    }
  }
  return ran;
}

}  // namespace verdant
