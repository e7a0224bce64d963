#include "host/net/async_reads.h"

#include <algorithm>
#include <vector>

#include "host/net/http_request_file.h"
#include "host/runtime/core/event_loop.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Once a tick: transfers do not wake the main thread, so it looks.
constexpr std::int32_t kPollTicks = 1;

// Kept to the end of the process: requests still open when the program
// ends are destroyed with the file handles, after this file's statics.
std::vector<HttpRequestFile*>& Watched() {
  static auto* watched = new std::vector<HttpRequestFile*>;
  return *watched;
}

// Set once the idle procedures are gone at the end of the process, so that
// a request destroyed later leaves them alone.
bool gIdleProcsGone = false;

/// Made after the first idle procedure is registered, so destroyed before
/// the event loop's records.
void MarkIdleProcsGoneAtExit() {
  static struct Marker {
    ~Marker() { gIdleProcsGone = true; }
  } marker;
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
  MarkIdleProcsGoneAtExit();
  Watched().push_back(request);
}

void ForgetAsyncRead(HttpRequestFile* request) {
  if (gIdleProcsGone) return;
  auto& watched = Watched();
  const auto it = std::find(watched.begin(), watched.end(), request);
  if (it == watched.end()) return;
  watched.erase(it);
  if (watched.empty()) UnregisterIdleProc(&OnIdle, nullptr);
}

bool AsyncReadsPending() { return !Watched().empty(); }

int CompleteAsyncReads() {
  // A completion that shows a modal window (a login the server asks for)
  // runs events; the reads wait until it is closed rather than start a
  // second one inside it.
  static bool completing = false;
  if (completing) return 0;
  completing = true;
  struct Done {
    ~Done() { completing = false; }
  } done;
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
