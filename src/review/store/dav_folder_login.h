#pragma once
// How a WebDAV folder store answers a server that asks for a login: the
// program's road for review servers. The keychain's login for the server
// and realm when it has one, else the Log In dialog (whose "keep" box puts
// the answer in the keychain). An answer is kept in memory for the store's
// later requests, so one sync asks once; a Cancel stands until the next
// sync, which asks again.
//
// Owner: the store's WebDAV folder (dav_review_folder.h). Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "net/credentials/internet_credential.h"

namespace vidadi {

class DavFolderLogin {
 public:
  /// `folderURL`: the http or https folder the store keeps its files in.
  explicit DavFolderLogin(std::string folderURL) : folderURL_(std::move(folderURL)) {}
  DavFolderLogin(const DavFolderLogin&) = delete;
  DavFolderLogin& operator=(const DavFolderLogin&) = delete;

  /// Whether the user declined to log in during this sync.
  bool declined() const { return declined_; }
  /// A new sync: a declined login may be asked for again.
  void Begin() { declined_ = false; }

  /// The connection the stores' requests go out on: their own, with the
  /// login procedure below and time-outs that fit a user waiting for a
  /// sync. -1 when the host has no HTTP service.
  static std::int32_t Connection();

  /// The connection's login procedure (a ConduitAuthProc); `credentials`
  /// is the DavFolderLogin of the request.
  static bool LoginProc(const char* server, const char* realm, char** user, char** password,
                        std::int32_t attempt, void* scheme, void* credentials);

 private:
  bool Answer(const std::string& realm, std::int32_t attempt, char** user, char** password);

  std::string folderURL_;
  std::optional<InternetCredential> given_;  // the login that was taken last
  bool declined_ = false;
};

}  // namespace vidadi
