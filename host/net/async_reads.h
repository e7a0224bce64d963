#pragma once
// Background reads of requests: their completions run on the main thread,
// from the host's idle processing, never on a transfer's thread.

namespace verdant {

class HttpRequestFile;

/// A request with a pending read; watched until its completion ran.
void WatchAsyncRead(HttpRequestFile* request);
/// Forgets a request (it was closed, or its read completed).
void ForgetAsyncRead(HttpRequestFile* request);
/// Runs the completions that can run now; answers how many ran.
int CompleteAsyncReads();
/// Some request still waits for its background read to complete.
bool AsyncReadsPending();

}  // namespace verdant
