#include "net/http/http_request.h"

#include <cstring>
#include <string_view>

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/http/background_reading.h"
#include "net/http/wire_dump.h"

namespace vidadi {

namespace {

constexpr std::size_t kBlockSize = 2048;
constexpr std::uint16_t kRequestOpenMode = 3;  // read and write
constexpr std::uint16_t kGetOpenMode = 1;
constexpr const char* kMultipartRelated = "multipart/related";

std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

bool IsTokenCharacter(char c) {
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return c != '\0' && std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

/// A part of a header that would break the request: refused, not mended.
void CheckHeader(std::string_view name, std::string_view value) {
  if (!RefusedHeader(name, value).empty())
    RaiseHostError(
        kErrBadParameter,
        "a header name or value holds a line break or a character a header may not hold");
}

/// Opens the request file of a state; false when there is none.
bool OpenRequest(HTTPRequestState& state, std::uint16_t mode) {
  state.fileSystem = gHost.conduit->InternetFileSystem();
  if (state.fileSystem == nullptr) return false;
  const ConduitRequestSpec spec{sizeof(ConduitRequestSpec), state.url.c_str(), state.verb.c_str(),
                                0};
  state.path = gHost.support->MakePath(state.fileSystem, gHost.core->InternAtom("EFSOpenData"),
                                       &spec, nullptr);
  SXFile file = nullptr;
  if (gHost.support->OpenFile(state.fileSystem, state.path, mode, &file) != 0 || file == nullptr)
    return false;
  state.file = file;
  gHost.conduit->SetRequestConnection(file, state.connection, state.credentials);
  return true;
}

void CloseRequest(HTTPRequestState& state) {
  if (state.file != nullptr) {
    SXFile file = state.file;
    state.file = nullptr;
    // Closing a request that failed has nothing more to say to its caller; a failure is written.
    WarnOfHostError("close the request", "", [&] { gHost.support->CloseFile(file); });
  }
  if (state.path != nullptr) {
    SXPath path = state.path;
    state.path = nullptr;
    WarnOfHostError("release the request's path", "",
                    [&] { gHost.support->ReleasePath(state.fileSystem, path); });
  }
}

/// Writes the writer's body into the request; false when a write was short.
bool WriteBody(HTTPRequestState& state, CRequestWriter* writer, bool dump) {
  SXStream body = writer != nullptr ? writer->GetBodyStream() : nullptr;
  if (body == nullptr) return true;
  if (dump) DumpWire("\n", 1);
  char block[kBlockSize];
  bool whole = true;
  const std::int32_t failed = CatchHostError([&] {
    for (;;) {
      const std::size_t got = gHost.support->ReadFile(block, 1, sizeof block, body);
      if (got == 0) break;
      if (dump) DumpWire(block, got);
      if (gHost.support->WriteFileBytes(state.file, block, got) != got) {
        whole = false;
        break;
      }
    }
  });
  WarnOfHostError("close the request's body", "", [&] { gHost.support->CloseStream(body); });
  Reraise(failed);
  return whole;
}

/// The reply's Content-Type becomes the state's header list.
void TakeReplyHeaders(HTTPRequestState& state) {
  char* value = gHost.conduit->GetResponseHeader(state.file, "Content-Type", 0);
  state.headers.clear();
  state.contentType.clear();
  if (value != nullptr) {
    state.headers.push_back({"Content-Type", Trimmed(value)});
    gHost.support->Free(value);
    state.contentType = state.headers.front().value;
  }
  state.multipartReply = state.contentType.starts_with(kMultipartRelated);
}

/// The network error of a request whose read failed.
std::int32_t FailureOf(SXFile file) {
  std::int32_t error = kNetErrAborted;
  WarnOfHostError("read the request's network error", "", [&] {
    const std::int32_t told = gHost.conduit->RequestNetworkError(file);
    if (told != kNetErrNone) error = told;
  });
  return error;
}

/// Reads `size` bytes at most; 0 at the end. A failure sets the error, and
/// the reason where one is wanted (the script's time limit ran out, say).
std::size_t ReadBlock(SXFile file, char* block, std::size_t size, std::int32_t& error,
                      std::string* reason = nullptr) {
  std::size_t got = 0;
  if (const std::int32_t code =
          CatchHostError([&] { got = gHost.support->ReadFileBytes(file, block, size); });
      code != 0) {
    if (reason != nullptr) *reason = HostErrorReason(code).value_or("");
    error = FailureOf(file);
    return 0;
  }
  return got;
}

bool IsXMLType(const std::string& type) {
  return type.starts_with("text/xml") || type.starts_with("application/soap+xml") ||
         type.starts_with("application/xml");
}

/// Passes the root part of a multipart reply to the callback, from its
/// first "<" on.
void DeliverRootPart(HTTPRequestState& state, bool dump) {
  if (!IsXMLType(state.parts->StartContentType())) return;
  SXStream data = state.parts->StartData();
  if (data == nullptr) return;
  char block[kBlockSize];
  bool first = true;
  for (;;) {
    const std::size_t got = gHost.support->ReadFile(block, 1, sizeof block, data);
    if (got == 0) return;
    std::size_t skip = 0;
    if (first) {
      const void* open = std::memchr(block, '<', got);
      skip = open == nullptr ? got : static_cast<const char*>(open) - block;
      if (open != nullptr) first = false;
    }
    if (dump) DumpWire(block + skip, got - skip);
    if (got > skip &&
        !state.dataCallback(state.file, block + skip, got - skip, state.callbackData, kNetErrNone))
      return;
  }
}

void ReadReplySynchronously(HTTPRequestState& state, bool dump) {
  gHost.support->WriteFileBytes(state.file, nullptr, 0);  // sends
  char block[kBlockSize];
  std::int32_t error = kNetErrNone;
  const std::size_t ahead = ReadBlock(state.file, block, 1, error, &state.networkReason);
  TakeReplyHeaders(state);
  state.status = gHost.conduit->RequestStatus(state.file);
  bool goOn = true;
  if (error == kNetErrNone && state.multipartReply && state.parts) {
    if (WarnOfHostError("read the parts of the reply", "", [&] {
          state.parts->ReadParts(state.headers, std::string_view(block, ahead), state.file);
        }) != 0)
      error = kNetErrInvalid;
    else
      DeliverRootPart(state, dump);
  } else if (error == kNetErrNone) {
    std::size_t filled = ahead;
    while (goOn && filled > 0) {
      filled +=
          ReadBlock(state.file, block + filled, sizeof block - filled, error, &state.networkReason);
      if (dump) DumpWire(block, filled);
      goOn = state.dataCallback(state.file, block, filled, state.callbackData, kNetErrNone);
      if (error != kNetErrNone) break;
      filled = ReadBlock(state.file, block, sizeof block, error, &state.networkReason);
    }
  }
  if (error == kNetErrNone && state.status <= 0) error = FailureOf(state.file);
  state.networkError = error;
  // The final call lets a parser finish, and fail on a reply cut short.
  if (goOn) state.dataCallback(state.file, block, 0, state.callbackData, error);
  if (error != kNetErrNone) state.status = 0;
  CloseRequest(state);
}

}  // namespace

HTTPRequestState::HTTPRequestState(std::int32_t connectionNumber, void* credentialsRecord)
    : connection(connectionNumber), credentials(credentialsRecord) {}

HTTPRequestState::~HTTPRequestState() {
  StopBackgroundReading(*this);
  CloseRequest(*this);
  DeleteSpoolFile(*this);
}

std::string RefusedHeader(std::string_view name, std::string_view value) {
  bool token = !name.empty();
  for (const char c : name) token = token && IsTokenCharacter(c);
  if (!token) return "the header name \"" + std::string(name) + "\" is not an HTTP token";
  if (value.find_first_of(std::string_view("\r\n", 2)) != std::string_view::npos)
    return "the " + std::string(name) + " value holds a line break";
  if (value.find('\0') != std::string_view::npos)
    return "the " + std::string(name) + " value holds a NUL character";
  return {};
}

std::string RefusedRequestHeaders(const HTTPRequestState& state) {
  if (!state.cookies.empty())
    if (std::string why = RefusedHeader("Cookie", state.cookies); !why.empty()) return why;
  for (const HTTPHeader& header : state.headers)
    if (std::string why = RefusedHeader(header.name, header.value); !why.empty()) return why;
  return {};
}

void AddRequestHeader(HTTPRequestState& state, const std::string& name, const std::string& value) {
  CheckHeader(name, value);
  state.headers.push_back({name, value});
}

std::int32_t SendRequest(HTTPRequestState& state, CRequestWriter* writer, HTTPDataCallback callback,
                         void* callbackData) {
  if (state.connection == kNoHTTPConnection) return 0;
  state.dataCallback = callback;
  state.callbackData = callbackData;
  // Every header is checked before anything leaves.
  const char* contentType = writer != nullptr ? writer->GetContentType() : nullptr;
  if (contentType != nullptr && *contentType != '\0') CheckHeader("Content-Type", contentType);
  if (!state.cookies.empty()) CheckHeader("Cookie", state.cookies);
  for (const HTTPHeader& header : state.headers) CheckHeader(header.name, header.value);
  if (!OpenRequest(state, kRequestOpenMode)) {
    CloseRequest(state);
    return -1;
  }
  if (contentType != nullptr && *contentType != '\0')
    gHost.conduit->AddRequestHeaderField(state.file, "Content-Type", contentType);
  if (!state.cookies.empty())
    gHost.conduit->AddRequestHeaderField(state.file, "Cookie", state.cookies.c_str());
  for (const HTTPHeader& header : state.headers)
    gHost.conduit->AddRequestHeaderField(state.file, header.name.c_str(), header.value.c_str());
  const bool dump = !state.async && WireDumpFlag();
  const StWireDump dumping(dump);
  const bool sent = WriteBody(state, writer, dump);
  state.status = -1;
  state.networkError = kNetErrNone;
  state.networkReason.clear();
  if (sent) {
    if (dump) DumpWire("\n\n", 2);
    if (state.async) {
      StartBackgroundReading(state);
      state.status = 0;
    } else if (state.oneWay) {
      // Sent and answered, or it failed: a message that cannot go out is
      // not reported as gone.
      gHost.support->WriteFileBytes(state.file, nullptr, 0);
      state.status = gHost.conduit->RequestStatus(state.file);
      if (state.status <= 0) {
        state.networkError = FailureOf(state.file);
        state.status = 0;
      }
      CloseRequest(state);
    } else {
      ReadReplySynchronously(state, dump);
    }
  }
  if (dump) DumpWire("\n", 1);
  return state.status;
}

bool HTTPGet(std::int32_t connection, void* credentials, const std::string& url,
             HTTPDataCallback callback, void* callbackData,
             const std::vector<HTTPHeader>& extraHeaders) {
  if (connection == kNoHTTPConnection) return false;
  HTTPRequestState state(connection, credentials);
  state.verb = "GET";
  state.url = url;
  for (const HTTPHeader& header : extraHeaders) CheckHeader(header.name, header.value);
  if (!OpenRequest(state, kGetOpenMode)) return false;
  for (const HTTPHeader& header : extraHeaders)
    gHost.conduit->AddRequestHeaderField(state.file, header.name.c_str(), header.value.c_str());
  // The server may answer in the user's language.
  VerdLanguageInfo language;
  if (gHost.verdView->GetLanguageInfo(&language))
    gHost.conduit->AddRequestHeaderField(state.file, "Accept-Language", language.text);
  const bool dump = WireDumpActive();
  char block[kBlockSize];
  std::int32_t error = kNetErrNone;
  // Only a success is the document asked for: an error page is not.
  const std::int32_t status = gHost.conduit->RequestStatus(state.file);
  if (status < 200 || status > 299) return false;
  for (;;) {
    const std::size_t got = ReadBlock(state.file, block, sizeof block, error);
    if (got == 0) break;
    if (dump) DumpWire(block, got);
    if (!callback(state.file, block, got, callbackData, kNetErrNone)) return false;
  }
  const bool answer = callback(state.file, block, 0, callbackData, error);
  return answer && error == kNetErrNone;
}

}  // namespace vidadi
