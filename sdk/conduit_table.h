#pragma once
// "Conduit": HTTP connections and requests. Version 0x70500.
//
// A request is a host file on Conduit's own file system. MakePath with the
// path type "EFSOpenData" and a ConduitRequestSpec gives its path, OpenFile
// opens it; headers are added with the calls below, the body is written with
// VerdSupport.WriteFileBytes. The request goes out at the first
// ReadFileBytes, at a WriteFileBytes of no bytes, or when the file is closed
// without either (a one-way message). Then the reply is read with
// ReadFileBytes (blocking) or ReadAsync (in the background). Redirections
// are answered as they come, never followed. https is checked against the
// system's certificate store.
//
// Every operation runs on the main thread. Ones that fail raise a host
// error; a request that cannot reach its server raises nothing until its
// reply is read, and then tells why through ConduitNetworkError.

#include <cstddef>
#include <cstdint>

#include "verd_date.h"
#include "verd_table.h"
#include "verd_types.h"

/// Why a request got no (whole) reply. RequestNetworkError and the
/// completions of ReadAsync answer these; 0 is none.
enum ConduitNetworkError : std::int32_t {
  kNetErrNone = 0,
  kNetErrAborted = -1,        // cancelled, or the reply was cut off
  kNetErrUnauthorized = -3,   // the server refused the credentials
  kNetErrTimeout = -5,        // no answer within the connection's time-out
  kNetErrNotFound = -6,       // the server's name does not resolve
  kNetErrProxy = -7,          // the proxy failed or refused
  kNetErrNoConnection = -8,   // the server cannot be reached
  kNetErrInvalid = -9,        // a malformed URL or a reply that is not HTTP
  kNetErrSecureChannel = -11  // TLS failed: certificate, name or handshake
};

/// Supplies credentials when a server (or the proxy) asks for them.
/// `attempt` counts from 1 for each request. To answer, set *user and
/// *password to new VerdSupport.Allocate texts (Conduit frees them after
/// use, wiping the password) and return true; returning false, or leaving
/// them null, gives up and the challenge is the request's reply.
/// `scheme` points at the request's scheme as a C text, "http" or "https"
/// (a keychain keeps the two apart). `credentials` is what
/// SetRequestConnection was given (may be null). Called on the main thread.
using ConduitAuthProc = bool (*)(const char* server, const char* realm, char** user,
                                 char** password, std::int32_t attempt, void* scheme,
                                 void* credentials);

/// Called once per ReadAsync on the main thread, from idle processing:
/// `length` bytes were put at `buffer`; 0 with `error` 0 is the end of the
/// reply, 0 with an error a failure. `reserved` is 0.
using ConduitReadProc = void (*)(SXFile request, void* buffer, std::int64_t offset,
                                 std::int32_t reserved, std::size_t length, std::int32_t error,
                                 void* clientData);

/// Time-outs of requests, in milliseconds; 0 means none.
struct ConduitTimeouts {
  std::uint32_t size;  // sizeof(ConduitTimeouts)
  std::uint32_t connectMs;
  std::uint32_t transferMs;
};

/// The description of a request path ("EFSOpenData"). Texts are copied.
struct ConduitRequestSpec {
  std::uint32_t size;  // sizeof(ConduitRequestSpec)
  const char* url;     // absolute http: or https: URL
  const char* verb;    // "GET", "POST", "PROPFIND", ... as it is to be sent
  std::uint32_t reserved;
};

/// The scheme of a URL that SplitURL read.
enum ConduitURLKind : std::int32_t {
  kConduitURLOther = 0,
  kConduitURLHttp = 1,
  kConduitURLHttps = 2,
  kConduitURLFtp = 3,
  kConduitURLFile = 4,
  kConduitURLRelative = 5,  // no scheme
  kConduitURLSmb = 6,
};

/// One part of a split URL: offset and length in the URL text; length 0
/// when the part is absent.
struct ConduitURLPart {
  std::int32_t offset;
  std::int32_t length;
};

struct ConduitURLParts {
  std::uint32_t size;  // sizeof(ConduitURLParts), set by the caller
  ConduitURLKind kind;
  ConduitURLPart scheme;    // without ":"
  ConduitURLPart user;      // before the first ":" of the user information
  ConduitURLPart password;  // after it
  ConduitURLPart host;      // without brackets of an IPv6 literal
  std::int32_t port;        // the scheme's default when none is written
  ConduitURLPart path;
  ConduitURLPart query;     // with "?"
  ConduitURLPart fragment;  // with "#"
};

/// Answers of the URL operations.
enum ConduitURLResult : std::int32_t {
  kConduitURLOk = 0,
  kConduitURLNullArgument = -2,
  kConduitURLBufferTooSmall = -3,
  kConduitURLMalformed = -5,
};

struct ConduitTable {
  VerdTableHeader header;

  /// Starts the HTTP service; calling it again does nothing.
  void (*Initialize)();
  /// Opens a connection: requests made on it send this user agent and
  /// accept these media types (a null-terminated list; copied). Answers the
  /// connection number, or -1 when none can be opened.
  std::int32_t (*OpenConnection)(const char* userAgent, const char* const* acceptTypes,
                                 std::uint32_t flags);
  /// Server authentication on a connection, and the procedure that supplies
  /// the credentials (null removes it).
  void (*EnableAuthentication)(std::int32_t connection, bool enable);
  void (*SetAuthenticationProc)(std::int32_t connection, ConduitAuthProc proc);
  /// The same for proxy authentication.
  void (*EnableAuthentication2)(std::int32_t connection, bool enable);
  void (*SetAuthenticationProc2)(std::int32_t connection, ConduitAuthProc proc);
  /// Quiet connections serve background work: their requests show no host
  /// progress or error interface.
  void (*SetQuiet)(std::int32_t connection, bool quiet);
  /// With automatic cookies off, the connection keeps no cookie store: a
  /// request sends exactly the cookies it carries.
  void (*SetAutomaticCookies)(std::int32_t connection, bool automatic);
  /// Time-outs of the connection's requests (record copied).
  void (*SetTimeouts)(std::int32_t connection, const ConduitTimeouts* timeouts);
  /// Closes a connection; an unknown number is ignored. Requests made on it
  /// keep working with the settings they started with.
  void (*CloseConnection)(std::int32_t connection);
  /// Closes every connection and stops the service; Initialize starts it again.
  void (*Terminate)();

  /// The file system of requests; null when the service is not started.
  SXFileSys (*InternetFileSystem)();
  /// The connection whose settings the request uses (before it is sent;
  /// without this call it uses the first open connection). `credentials`
  /// is handed to the connection's authentication procedure; the caller
  /// keeps it alive until the request file is closed.
  void (*SetRequestConnection)(SXFile request, std::int32_t connection, void* credentials);
  /// Adds one header to a request not yet sent. A name that is empty or not
  /// a token, or a CR or LF in the name or value, raises kErrBadParameter.
  void (*AddRequestHeaderField)(SXFile request, const char* name, const char* value);
  /// Adds one header given as a whole line "Name: value\r\n"; checked as
  /// AddRequestHeaderField (only the final CR LF may end it).
  void (*AddRequestHeader)(SXFile request, const char* line);
  /// The reply's HTTP status: sends the request when it was not sent and
  /// waits for the reply's headers. 0 when there is no reply
  /// (RequestNetworkError says why).
  std::int32_t (*RequestStatus)(SXFile request);
  /// The `index`-th (from 0) reply header of that name (any letter case),
  /// trimmed, as new host memory that the caller frees; null when absent.
  /// Sends and waits as RequestStatus does.
  char* (*GetResponseHeader)(SXFile request, const char* name, std::int32_t index);
  /// Reads up to `length` reply bytes into `buffer` in the background
  /// (sending the request first if needed) and returns at once; `proc` is
  /// called once for it. `offset` is handed back and counts the bytes
  /// read before (the reply is read in order; it is not a seek). The buffer
  /// stays the caller's and must live until `proc` ran. One read at a time
  /// per request; closing the file cancels the read without calling `proc`.
  void (*ReadAsync)(SXFile request, void* buffer, std::int64_t offset, std::size_t length,
                    ConduitReadProc proc, void* clientData);
  /// Why the request's reply did not come or stopped; kNetErrNone while it
  /// goes well. A blocking read that fails raises a host error too.
  std::int32_t (*RequestNetworkError)(SXFile request);

  /// Splits a URL (parts->size set by the caller). Answers a ConduitURLResult.
  std::int32_t (*SplitURL)(const char* url, ConduitURLParts* parts);
  /// Resolves `relative` against `base` (RFC 3986) into `buffer`:
  /// *inOutSize gives the buffer's size and receives the size needed (with
  /// the NUL); *outLength the text's length. A ConduitURLResult.
  std::int32_t (*CombineURL)(const char* base, const char* relative, char* buffer,
                             std::size_t* inOutSize, std::size_t* outLength);
  /// The canonical form of an absolute URL: scheme and host lower-cased, a
  /// default port dropped, dot segments removed, an empty path made "/".
  /// False for a URL that does not parse or a buffer too small.
  bool (*CanonicalizeURL)(const char* url, char* buffer, std::size_t* inOutSize,
                          std::size_t* outLength);
  /// Reads an Internet date (RFC 1123, RFC 850 or asctime form; the zone
  /// "GMT", "UTC" or a numeric one) into `date` as the same moment in UTC
  /// (offset 0, dayOfWeek 0 = Sunday). False, with `date` unchanged, when
  /// it does not parse.
  bool (*ParseHTTPDate)(const char* text, DateTimeRec* date);
};

inline constexpr std::uint32_t kConduitVersion = 0x70500;
