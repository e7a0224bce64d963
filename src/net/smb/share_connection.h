#pragma once
// Connecting to an SMB share the way the desktop does: a share already
// mounted is found among the mounted volumes; otherwise it is mounted in
// user space through GIO (gvfs), with the user's own rights and the
// credentials given, kept in the keychain, or asked for by the caller.
//
// Answers are HTTP-like: 200 connected, 401 credentials needed, 404 not a
// network-folder URL (or a path that leaves its share), 500 anything else.
// Main thread; a mount that does not answer in time is cancelled (500),
// so no call hangs.

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include "net/credentials/internet_credential.h"
#include "net/uri/uri.h"

namespace vidadi::smb {

enum ShareStatus : std::int32_t {
  kShareConnected = 200,
  kShareNeedsCredentials = 401,
  kShareNotNetworkFolder = 404,
  kShareFailed = 500,
};

/// Put into a request's values by a refused login when the share wants a
/// domain: the domain the server proposed ("" when none).
inline constexpr const char* kAsksDomainKey = "asksdomain";

/// What the caller asked for: the folder's URL and a map of values, into
/// which a refused login puts "authinfo" for the caller to keep or drop,
/// and kAsksDomainKey when the share's login wants a domain.
struct NetworkRequest {
  std::string url;
  std::map<std::string, std::string> values;
};

/// A connection that did not give 200: its status, the URL and why.
class CUriConnectionException : public std::runtime_error {
 public:
  CUriConnectionException(std::int32_t status, std::string url, const std::string& why)
      : std::runtime_error(why), status_(status), url_(std::move(url)) {}
  std::int32_t status() const { return status_; }
  const std::string& url() const { return url_; }

 private:
  std::int32_t status_;
  std::string url_;
};

/// How long a mount may take before it is cancelled.
inline constexpr std::chrono::seconds kMountTimeout{30};
/// How long a mounted share's folder may take to appear under the fuse daemon's folder.
inline constexpr std::chrono::seconds kFuseFolderTimeout{10};

class NetworkShareConnection {
 public:
  /// Connects with `credential` (null: none). Throws CUriConnectionException
  /// unless the status is 200.
  NetworkShareConnection(NetworkRequest& request, const InternetCredential* credential);
  /// Connects with the credential that the keychain holds for the URL's
  /// server (domain "smb"), when there is one.
  explicit NetworkShareConnection(NetworkRequest& request);

  /// Where the requested folder or file is, locally: a plain path.
  const std::string& localPath() const { return localPath_; }
  /// Its network URL: "file://server/share/rest".
  const std::string& networkURL() const { return networkURL_; }
  /// Its "smb://server/share/rest" URL.
  std::string SmbURL() const;

 private:
  void Connect(const InternetCredential* credential);

  NetworkRequest& request_;
  URI url_;
  bool failed_ = false;
  std::string localPath_;
  std::string networkURL_;
};

/// Mounts the share of `url` (or finds it mounted) and fills the local
/// path and network URL of the requested folder; a status, with `why`
/// for anything but 200.
std::int32_t MountShare(NetworkRequest& request, const std::string& url,
                        const InternetCredential* credential, std::string& localPath,
                        std::string& networkURL, std::string& why);

/// The smb:// URL of a local path on a mounted network volume, with its
/// rest below the share; "" when the path is on no such volume.
std::string SmbURLOfLocalPath(const std::string& path);

}  // namespace vidadi::smb
