#pragma once
// The plug-in's HTTP layer over the host's "Conduit" table: one request is
// a host file on Conduit's file system; headers are added, the body is
// written, and the reply is read synchronously or block by block in the
// background. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/http/http_header.h"
#include "net/http/multipart_reply.h"
#include "net/http/request_writer.h"
#include "verd_types.h"

namespace vidadi {

struct ReadPump;

/// Receives the reply's blocks: (request file, bytes, length, callback data,
/// network error) → go on. After the last block it gets one final call with
/// length 0 (and the network error when the reply failed or was cut off).
/// Called on the main thread; must not raise.
using HTTPDataCallback = bool (*)(SXFile file, const char* bytes, std::size_t length,
                                  void* callbackData, std::int32_t networkError);

/// The connection value that sends nothing (SendRequest answers 0).
inline constexpr std::int32_t kNoHTTPConnection = -1;

/// One request, from its start to its end.
struct HTTPRequestState {
  /// `connection`: a Conduit connection number (kNoHTTPConnection: none);
  /// `credentials`: handed to the connection's authentication procedure,
  /// kept alive by the caller for the request's life (may be null).
  HTTPRequestState(std::int32_t connection, void* credentials);
  ~HTTPRequestState();  // closes an open synchronous request file
  HTTPRequestState(const HTTPRequestState&) = delete;
  HTTPRequestState& operator=(const HTTPRequestState&) = delete;

  // Set by the caller before SendRequest.
  std::string verb = "POST";  // sent as written
  std::string url;
  std::string cookies;  // the Cookie header's value; "" for none
  bool async = false;   // read the reply in the background
  bool oneWay = false;  // send, wait for the status, read nothing
  /// Request headers (AddRequestHeader); after the reply, its Content-Type.
  std::vector<HTTPHeader> headers;
  /// Reads a multipart/related reply when set; without it such a reply
  /// reaches the data callback as it came.
  std::unique_ptr<CMultipartReply> parts;

  // Filled by SendRequest and the reading.
  std::int32_t status = 0;        // HTTP status; -1 not sent; 0 no reply
  std::int32_t networkError = 0;  // a ConduitNetworkError of the reply
  std::string networkReason;      // why the transfer failed, when the host said
  std::string contentType;        // of the reply
  bool multipartReply = false;
  bool headersPending = false;  // background: reply headers not yet read

  std::int32_t connection;
  void* credentials;
  SXFileSys fileSystem = nullptr;
  SXPath path = nullptr;
  SXFile file = nullptr;
  HTTPDataCallback dataCallback = nullptr;
  void* callbackData = nullptr;
  SXFile spoolFile = nullptr;  // a multipart reply read in the background
  SXPath spoolPath = nullptr;
  ReadPump* pump = nullptr;  // the background reading, while it runs
};

/// Appends a request header. A CR or LF in the name or value, or a name
/// that is not a token, raises kErrBadParameter: nothing would let a value
/// start a header of its own.
void AddRequestHeader(HTTPRequestState& state, const std::string& name, const std::string& value);

/// Why the header may not be sent ("the Cookie value holds a line break"),
/// or "" when it may: a name that is no HTTP token, or a CR, LF or NUL in
/// the value, which could start a header of its own.
std::string RefusedHeader(std::string_view name, std::string_view value);

/// The first refusal among the state's cookie and headers, or "".
std::string RefusedRequestHeaders(const HTTPRequestState& state);

/// Sends the request: the writer's Content-Type (when it has one), the
/// Cookie header (when `cookies` is set) and `headers`, then the writer's
/// body (null writer: no body). Synchronous: reads the reply, passing its
/// blocks to `callback`, and answers the HTTP status (0 with networkError
/// set when the reply failed or was cut off). Asynchronous: starts the
/// background reading and answers 0; `callback` gets the blocks later.
/// One-way: answers the status without reading the reply. No connection:
/// answers 0; no request file or a body not sent whole: -1. Header values
/// with CR or LF raise kErrBadParameter before anything is sent.
std::int32_t SendRequest(HTTPRequestState& state, CRequestWriter* writer, HTTPDataCallback callback,
                         void* callbackData);

/// A GET on `connection` whose reply blocks go to `callback` (with a final
/// call of length 0); `extraHeaders` are added. False, without any call,
/// when the request could not be made or the status is not 2xx; false when
/// the callback stopped it or the reply failed; else the final call's answer.
bool HTTPGet(std::int32_t connection, void* credentials, const std::string& url,
             HTTPDataCallback callback, void* callbackData,
             const std::vector<HTTPHeader>& extraHeaders);

/// The process-wide wire dump switch (`wireDump` of SOAP and Net): while
/// set, synchronous requests echo their traffic on the script console.
bool& WireDumpFlag();

}  // namespace vidadi
