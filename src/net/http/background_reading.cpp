#include "net/http/background_reading.h"

#include <cstring>
#include <new>

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

// Each block waits for an idle pass of the host: a small block makes a
// large reply take thousands of them.
constexpr std::size_t kPumpBlock = 64 * 1024;
constexpr std::uint16_t kSpoolMode = 7;  // read, write, create

struct ReadPump {
  HTTPRequestState* state;  // null once the final call was made
  SXFile file;
  std::int64_t nextOffset = 0;
  bool stopped = false;
  int pending = 0;
  char buffer[kPumpBlock];
};

namespace {

void OnIdle(void* clientData);

void FinishPump(ReadPump* pump) {
  if (pump->state != nullptr) {
    pump->state->pump = nullptr;
    pump->state = nullptr;
  }
  SXFile file = pump->file;
  pump->file = nullptr;
  if (file != nullptr)
    WarnOfHostError("close the request's file", "", [&] { gHost.support->CloseFile(file); });
}

void TakeHeaders(HTTPRequestState& state, std::int32_t error) {
  char* value = gHost.conduit->GetResponseHeader(state.file, "Content-Type", 0);
  state.headers.clear();
  state.contentType.clear();
  if (value != nullptr) {
    std::string text(value);
    gHost.support->Free(value);
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    text = first == std::string::npos ? "" : text.substr(first, last - first + 1);
    state.headers.push_back({"Content-Type", text});
    state.contentType = text;
  }
  state.multipartReply = state.contentType.starts_with("multipart/related");
  state.status = gHost.conduit->RequestStatus(state.file);
  state.networkError = error;
  state.headersPending = false;
}

bool OpenSpool(HTTPRequestState& state) {
  if (state.spoolFile != nullptr) return true;
  SXFileSys disk = gHost.support->DefaultFileSystem();
  state.spoolPath = gHost.support->TempPath(disk, nullptr);
  SXFile file = nullptr;
  if (gHost.support->OpenFile(disk, state.spoolPath, kSpoolMode, &file) != 0) return false;
  state.spoolFile = file;
  return true;
}

bool DeliverSpooled(HTTPRequestState& state, std::int32_t error) {
  bool goOn = true;
  if (error == kNetErrNone && state.spoolFile != nullptr) {
    const std::int32_t failed = WarnOfHostError("read the parts of the spooled reply", "", [&] {
      gHost.support->SetFilePos(state.spoolFile, 0);
      state.parts->ReadParts(state.headers, {}, state.spoolFile);
    });
    DeleteSpoolFile(state);
    if (failed != 0) {
      error = kNetErrInvalid;
    } else if (SXStream data = state.parts->StartData()) {
      char block[kPumpBlock];
      bool first = true;
      while (goOn) {
        const std::size_t got = gHost.support->ReadFile(block, 1, sizeof block, data);
        if (got == 0) break;
        std::size_t skip = 0;
        if (first) {
          const void* open = std::memchr(block, '<', got);
          skip = open == nullptr ? got : static_cast<const char*>(open) - block;
          first = open == nullptr;
        }
        if (got > skip)
          goOn = state.dataCallback(state.file, block + skip, got - skip, state.callbackData, 0);
      }
    }
  }
  DeleteSpoolFile(state);
  state.networkError = error;
  if (error != kNetErrNone) state.status = 0;
  state.dataCallback(state.file, nullptr, 0, state.callbackData, error);
  return false;
}

/// One block for the state: answers whether to read on.
bool Receive(HTTPRequestState& state, const char* bytes, std::size_t length, std::int32_t error) {
  if (state.headersPending) TakeHeaders(state, error);
  if (error != kNetErrNone) {
    state.networkError = error;
    state.status = 0;
  }
  if (!(state.multipartReply && state.parts)) {
    const bool goOn = state.dataCallback(state.file, bytes, length, state.callbackData, error);
    return goOn && length > 0;
  }
  if (length > 0 && error == kNetErrNone) {
    bool written = false;
    WarnOfHostError("keep the reply in its spool file", "", [&] {
      written = OpenSpool(state) &&
                gHost.support->WriteFileBytes(state.spoolFile, bytes, length) == length;
    });
    if (written) return true;
    error = kNetErrAborted;
  }
  if (state.spoolFile == nullptr)
    WarnOfHostError("open the reply's spool file", "", [&] { OpenSpool(state); });
  return DeliverSpooled(state, error);
}

void OnRead(SXFile, void* buffer, std::int64_t offset, std::int32_t, std::size_t length,
            std::int32_t error, void* clientData) {
  auto* pump = static_cast<ReadPump*>(clientData);
  bool goOn = false;
  if (pump->state != nullptr) {
    HTTPRequestState& state = *pump->state;
    // A receiver that fails stops the reading; the request ends with its error state.
    goOn = Guarded(false, WarnOnError("take the reply", ""), [&] {
      return Receive(state, static_cast<const char*>(buffer), error == 0 ? length : 0, error);
    });
    if (!goOn || length == 0 || error != 0) {
      // The final call was made: the state may go now, and the file is
      // the pump's to close.
      state.pump = nullptr;
      state.file = nullptr;
      pump->state = nullptr;
    }
  }
  pump->nextOffset =
      goOn && length > 0 && error == 0 ? offset + static_cast<std::int64_t>(length) : 0;
  pump->stopped = pump->nextOffset == 0;
  if (pump->pending++ == 0) gHost.verdView->RegisterIdleProc(&OnIdle, pump, 0);
}

void OnIdle(void* clientData) {
  auto* pump = static_cast<ReadPump*>(clientData);
  bool reading = false;
  if (!pump->stopped) {
    // A read that cannot start finishes the pump, which ends the request.
    reading = Guarded(false, WarnOnError("start reading the reply", ""), [&] {
      gHost.conduit->ReadAsync(pump->file, pump->buffer, pump->nextOffset, kPumpBlock, &OnRead,
                               pump);
      return true;
    });
  }
  if (!reading) FinishPump(pump);
  if (--pump->pending == 0) {
    gHost.verdView->UnregisterIdleProc(&OnIdle, pump);
    if (!reading) delete pump;
  }
}

}  // namespace

void StartBackgroundReading(HTTPRequestState& state) {
  gHost.support->WriteFileBytes(state.file, nullptr, 0);  // sends
  state.headersPending = true;
  auto* pump = new (std::nothrow) ReadPump{&state, state.file};
  if (pump == nullptr) return;  // no reading: the caller's state shows none
  // The pump closes the file; the state uses it until the final call.
  state.pump = pump;
  gHost.conduit->ReadAsync(pump->file, pump->buffer, 0, kPumpBlock, &OnRead, pump);
}

void StopBackgroundReading(HTTPRequestState& state) {
  ReadPump* pump = state.pump;
  if (pump == nullptr) return;
  // Closing the file cancels the pending read: no completion comes.
  pump->state = nullptr;
  state.pump = nullptr;
  state.file = nullptr;
  FinishPump(pump);
  if (pump->pending > 0) {
    pump->stopped = true;  // the idle call already due frees it
  } else {
    delete pump;
  }
}

void DeleteSpoolFile(HTTPRequestState& state) {
  SXFileSys disk = gHost.support->DefaultFileSystem();
  if (state.spoolFile != nullptr) {
    SXFile file = state.spoolFile;
    state.spoolFile = nullptr;
    WarnOfHostError("close the reply's spool file", "", [&] { gHost.support->CloseFile(file); });
  }
  if (state.spoolPath != nullptr) {
    SXPath path = state.spoolPath;
    state.spoolPath = nullptr;
    WarnOfHostError("remove the reply's spool file", "", [&] {
      gHost.support->RemoveFile(disk, path);
      gHost.support->ReleasePath(disk, path);
    });
  }
}

}  // namespace vidadi
