/*
 * Presents caller-supplied callbacks as host streams, one kind for reading and one for writing.
 * The factory functions refuse a missing callback and hand the new stream to AdoptStream; after
 * that, Read or Write loops over the callback, passing clientData each time. The counters behind
 * Position() advance only when a request finishes without raising.
 */
#include "host/runtime/files/procedure_stream.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/file_errors.h"

namespace verdant {

ProcedureStream::~ProcedureStream() {
  if (release_ != nullptr) release_(clientData_);
}

std::size_t ProcedureStream::Read(void* buffer, std::size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t done = 0;
  // Readers take fewer bytes than asked for as the end, so keep asking.
  while (!ended_ && done < size) {
    // The callback counts in 32 bits, so a larger request is split: 5,000,000,000 bytes are asked
    // for as 2,147,483,647 twice and then 705,032,706, if each call is filled.
    const auto want = static_cast<std::int32_t>(
        std::min<std::size_t>(size - done, std::numeric_limits<std::int32_t>::max()));
    const std::int32_t got = read_(bytes + done, want, clientData_);
    if (got < 0) RaiseError(kErrGeneral, Describe() + ": its reader failed");
    if (got > want) RaiseError(kErrGeneral, Describe() + ": its reader answered too many bytes");
    // The end is remembered, so later reads return 0 without calling the reader again.
    if (got == 0) ended_ = true;
    done += static_cast<std::size_t>(got);
  }
  delivered_ += done;
  return done;
}

void ProcedureStream::Seek(std::int64_t position) {
  // After 10 delivered bytes, Seek(10) does nothing and Seek(0) raises.
  if (position != static_cast<std::int64_t>(delivered_))
    RaiseError(kErrBadParameter, Describe() + " cannot move to " + std::to_string(position));
}

// A null reader raises before a stream exists, so release is not called and clientData stays with
// the caller.
SXStream NewProcedureReadStream(VerdStreamReadProc read, VerdStreamReleaseProc release,
                                void* clientData) {
  if (read == nullptr) RaiseBadArgument("procedure stream without a procedure");
  return AdoptStream(std::make_unique<ProcedureStream>(read, release, clientData));
}

ProcedureWriteStream::~ProcedureWriteStream() {
  if (release_ != nullptr) release_(clientData_);
}

void ProcedureWriteStream::Write(const void* buffer, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const auto count = static_cast<std::int32_t>(
        std::min<std::size_t>(size - done, std::numeric_limits<std::int32_t>::max()));
    const std::int32_t took = write_(bytes + done, count, clientData_);
    // Unlike a reader, a writer may not do less than asked: a short count raises just as a
    // negative one does.
    if (took != count) RaiseError(kErrGeneral, Describe() + ": its writer failed");
    done += static_cast<std::size_t>(took);
  }
  taken_ += done;
}

SXStream NewProcedureWriteStream(VerdStreamWriteProc write, VerdStreamReleaseProc release,
                                 void* clientData) {
  if (write == nullptr) RaiseBadArgument("procedure write stream without a procedure");
  return AdoptStream(std::make_unique<ProcedureWriteStream>(write, release, clientData));
}

}  // namespace verdant
