#pragma once
// "Conduit": HTTP connections and requests. Version 0x70500.
//
// Operations run on the main thread. Ones that fail raise a host error.

#include <cstddef>
#include <cstdint>

#include "verd_table.h"

/// Supplies credentials for a request on a connection: fills the user name
/// and password buffers (each `capacity` bytes, terminated) and answers true,
/// or answers false to give up.
using ConduitAuthProc = bool (*)(std::int32_t connection, const char* realm, char* user,
                                 char* password, std::size_t capacity);

/// Time-outs of requests, in milliseconds; 0 means none.
struct ConduitTimeouts {
  std::uint32_t size;  // sizeof(ConduitTimeouts)
  std::uint32_t connectMs;
  std::uint32_t transferMs;
};

struct ConduitTable {
  VerdTableHeader header;

  // ==== connections ====
  /// Starts the HTTP service; calling it again does nothing.
  void (*Initialize)();
  /// Opens a connection: requests made on it send this user agent and
  /// accept these media types (a null-terminated list; copied). Answers the
  /// connection number, or -1 when none can be opened.
  std::int32_t (*OpenConnection)(const char* userAgent, const char* const* acceptTypes,
                                 std::uint32_t flags);
  /// Server authentication on a connection, and the procedure that supplies
  /// the credentials (a plain ConduitAuthProc; null removes it).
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
  /// Closes a connection; an unknown number is ignored.
  void (*CloseConnection)(std::int32_t connection);
  /// Closes every connection and stops the service; Initialize starts it again.
  void (*Terminate)();
  // ==== end connections ====
};

inline constexpr std::uint32_t kConduitVersion = 0x70500;
