#pragma once
// Reading a reply in the background: the host's asynchronous reads bring
// each block on the main thread, and the next read is started from idle
// time, so a completion never calls back into itself.

#include "net/http/http_request.h"

namespace vidadi {

/// Sends the state's request and starts reading its reply; the data
/// callback gets each block, then the final call (length 0). A multipart
/// reply with `parts` set is spooled and passed on as its root part.
void StartBackgroundReading(HTTPRequestState& state);
/// Stops a reading still running (no further callback) and closes its file.
void StopBackgroundReading(HTTPRequestState& state);
/// Removes the spool file of a multipart reply.
void DeleteSpoolFile(HTTPRequestState& state);

}  // namespace vidadi
