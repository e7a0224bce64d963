#pragma once
// Where the folders and files of a shared review live on this machine: a
// URI of a review folder or file ("file:", "smb:" or "http(s):") becomes a
// host path, on the default file system for local folders and mounted SMB
// shares and on the WebDAV file system "CHTTP" for web servers, and a path
// becomes a URL again. Mounting a share can block the main thread while
// the system answers (at most the share connection's time-out). Main thread.

#include <cstdint>
#include <optional>
#include <string>

#include "core/files/host_path.h"

namespace vidadi {

/// What locating a URI may do about a share that is not mounted yet.
enum class MountPolicy {
  kNone,    // use a share only when it is mounted already
  kStored,  // mount with the URL's own or the keychain's credentials
  kAsk,     // as kStored, then ask the user when the server refuses
};

/// Mounts the share of an smb URL (or "file://///server/share/..."); a
/// login in the URL's authority is used first. True when the share is
/// mounted afterwards; `status` (when given) gets the share connection's
/// answer (200, 401, 404, 500) and `problem` (when given) why it failed, in
/// a few words fit for a message ("no login was given", "the share refused
/// the login"; never a password). A URL that names no share gives false.
/// With kAsk, the login dialog asks until the share takes a login or the
/// user cancels; a login the user chose to keep goes to the keychain once
/// the share has taken it.
/// The problem MountSMBURL gives when the user cancelled the login dialog.
inline constexpr const char* kNoLoginGiven = "no login was given";

bool MountSMBURL(const std::string& url, MountPolicy policy, std::int32_t* status = nullptr,
                 std::string* problem = nullptr);

/// The host path of a URI: a file URL's own path, a mounted share's local
/// path (mounted as the policy allows), a web URL on "CHTTP". No path when
/// the text is no URI, names no place here, or its share is not mounted.
std::optional<CHostPath> PathOfURI(const std::string& uri, MountPolicy policy);

/// The URL of a host path: the URL itself on "CHTTP", an smb URL for a path
/// on a mounted share, else a file URL. A folder's URL ends in "/".
std::string URLOfPath(const CHostPath& path, bool folder);

/// The WebDAV file system, or null when it is not registered.
SXFileSys WebFileSystem();

}  // namespace vidadi
