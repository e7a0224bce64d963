/*
 * Turns review addresses into host paths and back, mounting an SMB share on the way when the
 * policy lets it. An address is sorted by its form with the login cut out: network folders go
 * through ConnectShare, http and https addresses go to the web file system, and the rest must be
 * file URLs of this machine. ConnectShare is where the policy, the login and the share connection
 * meet, and both MountSMBURL and PathOfURI rely on it. An address that leads nowhere gives an
 * empty optional or false.
 */
#include "review/collab/review_locations.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_names.h"
#include "core/host/host_tables.h"
#include "dialogs/share_login.h"
#include "net/credentials/internet_credential.h"
#include "net/runtime/pr_exception.h"
#include "net/smb/mounted_volumes.h"
#include "net/smb/network_folder_url.h"
#include "net/smb/share_connection.h"
#include "net/uri/uri.h"

namespace vidadi {

namespace {

CachedAtom& gWebFileSystemName = host_names::gCHTTP;

constexpr int kLenient = 1;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

bool IsShareURL(const std::string& url) {
  std::string server, share, rest;
  return smb::SplitNetworkFolderURL(url.c_str(), server, share, rest);
}

/// The URL without a login in its authority; the login into `credential`.
std::string WithoutLogin(const std::string& url, InternetCredential* credential) {
  const std::size_t start = url.find("//");
  if (start == std::string::npos) return url;
  const std::size_t end = url.find('/', start + 2);
  const std::size_t at = url.find('@', start + 2);
  if (at == std::string::npos || (end != std::string::npos && at > end)) return url;
  const std::string login = url.substr(start + 2, at - start - 2);
  if (credential != nullptr) {
    const std::size_t colon = login.find(':');
    try {
      credential->account = PercentUnescape(login, 0, colon);
      if (colon != std::string::npos)
        credential->password = PercentUnescape(login, colon + 1, std::string::npos);
    } catch (const PRException&) {
      // Not percent-encoded as a URL's login should be: taken as it is written.
      credential->account = login.substr(0, colon);
    }
  }
  return url.substr(0, start + 2) + url.substr(at + 1);
}

bool SameName(const std::string& a, const std::string& b) {
  // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
  // The casts keep std::tolower defined for bytes above 127.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

/// The local path of a share URL's place when its share is mounted now.
std::optional<std::string> MountedLocalPath(const std::string& url) {
  std::string server, share, rest, relative, why;
  if (!smb::SplitNetworkFolderURL(url.c_str(), server, share, rest) ||
      !smb::RestInsideShare(rest, relative, why))
    return std::nullopt;
  std::vector<smb::NetworkVolumeRecord> volumes;
  smb::ListMountedVolumes(volumes);
  smb::ListMountTableVolumes(volumes);
  for (const smb::NetworkVolumeRecord& volume : volumes) {
    if (volume.type != "smbfs") continue;
    std::string vServer, vShare, vRest;
    const std::string asShare = "smb://" + volume.url.substr(std::strlen("file://"));
    if (!volume.url.starts_with("file://") ||
        !smb::SplitNetworkFolderURL(asShare.c_str(), vServer, vShare, vRest))
      continue;
    // The leading slash of `relative` is dropped, so the join relies on localPath ending in one:
    // "/Volumes/docs/" and "/a/b.pdf" give "/Volumes/docs/a/b.pdf".
    if (SameName(vServer, server) && SameName(vShare, share))
      return volume.localPath + (relative.starts_with("/") ? relative.substr(1) : relative);
  }
  return std::nullopt;
}

/// Mounts (or finds) the share; the local path of the URL's place on success.
std::optional<std::string> ConnectShare(const std::string& given, MountPolicy policy,
                                        std::int32_t* status, std::string* problem) {
  // Stays empty when the address cannot be parsed as a URI. Then no stored login is looked up and
  // no dialog appears, even under kAsk: the mount is tried once without a login.
  std::optional<InternetCredential> login;
  std::string url;
  try {
    InternetCredential fromURL(URI(WithoutLogin(given, nullptr), kLenient), "smb");
    url = WithoutLogin(given, &fromURL);
    login = std::move(fromURL);
  } catch (const IllegalURIReference&) {
    // No login can be read from it: the address goes as given, and the share asks.
    url = WithoutLogin(given, nullptr);
  }
  smb::NetworkRequest request{url, {}};
  std::string localPath, networkURL, why;
  const InternetCredential* explicitLogin = login && !login->account.empty() ? &*login : nullptr;
  std::optional<InternetCredential> stored;
  // A login in the URL wins over a stored one. The search works on a copy, so `login` still holds
  // just what the URL gave when it is passed to the dialog.
  if (explicitLogin == nullptr && policy != MountPolicy::kNone && login) {
    stored = *login;
    if (stored->Find()) explicitLogin = &*stored;
  }
  // This branch returns before any mount call, so kNone can only find a share that is already
  // there.
  if (policy == MountPolicy::kNone) {
    const std::optional<std::string> mounted = MountedLocalPath(url);
    if (status != nullptr) *status = mounted ? smb::kShareConnected : smb::kShareFailed;
    if (!mounted && problem != nullptr) *problem = "the share is not mounted";
    return mounted;
  }
  std::int32_t answer = smb::kShareFailed;
  // Tells two meanings of kShareNeedsCredentials apart: if a login was sent, the share refused it;
  // if none was, the share is asking for one. The dialog's own result replaces this value under
  // kAsk.
  bool refused = explicitLogin != nullptr;
  bool cancelled = false;
  if (policy == MountPolicy::kAsk && login) {
    // Each refusal asks again, saying so, until the share takes a login or
    // the user cancels.
    const ShareLoginResult mounted = MountShareAsking(request, url, *login, explicitLogin);
    answer = mounted.status;
    localPath = mounted.localPath;
    why = mounted.why;
    refused = mounted.refused;
    cancelled = mounted.cancelled;
  } else {
    answer = smb::MountShare(request, url, explicitLogin, localPath, networkURL, why);
  }
  if (status != nullptr) *status = answer;
  if (problem != nullptr && answer != smb::kShareConnected) {
    if (cancelled)
      *problem = kNoLoginGiven;
    else if (answer == smb::kShareNeedsCredentials)
      *problem = refused ? "the share refused the login" : "the share asks for a login";
    else
      *problem = why;
  }
  if (answer != smb::kShareConnected) return std::nullopt;
  return localPath;
}

}  // namespace

SXFileSys WebFileSystem() { return gHost.support->FileSystemByName(gWebFileSystemName.Get()); }

bool MountSMBURL(const std::string& url, MountPolicy policy, std::int32_t* status,
                 std::string* problem) {
  // The form is checked before connecting, so an address that names no share is answered without a
  // mount attempt.
  if (!IsShareURL(WithoutLogin(url, nullptr))) {
    if (status != nullptr) *status = smb::kShareNotNetworkFolder;
    if (problem != nullptr) *problem = "it names no network folder";
    return false;
  }
  return ConnectShare(url, policy, status, problem).has_value();
}

std::optional<CHostPath> PathOfURI(const std::string& uri, MountPolicy policy) {
  // Used to sort the address and to make web and file paths, so a login never ends up in those.
  // ConnectShare gets the full `uri` instead, since it needs the login.
  const std::string bare = WithoutLogin(uri, nullptr);
  if (IsShareURL(bare)) {
    const std::optional<std::string> local = ConnectShare(uri, policy, nullptr, nullptr);
    if (!local) return std::nullopt;
    return CHostPath(local->c_str(), true);
  }
  if (StartsWith(bare, "http://") || StartsWith(bare, "https://")) {
    const SXFileSys web = WebFileSystem();
    if (web == nullptr) return std::nullopt;
    SXPath path = nullptr;
    if (0 != CatchHostError([&] {
          path = gHost.support->MakePath(web, host_names::gCstring.Get(), bare.c_str(), nullptr);
        }))
      return std::nullopt;
    CHostPath held;
    held.Adopt(path, web);
    return held;
  }
  try {
    const URI parsed(bare, kLenient);
    if (!parsed.scheme().specified() || parsed.scheme().Value() != "file") return std::nullopt;
    // An empty authority and "localhost" both mean this machine; a file URL naming another host
    // gives no path.
    if (parsed.authority().specified() && !parsed.authority().Value().empty() &&
        parsed.authority().Value() != "localhost")
      return std::nullopt;
    const std::string& encoded = parsed.path().Value();
    const std::string path = PercentUnescape(encoded, 0, encoded.size());
    // "/tmp/a%20b.pdf" has become "/tmp/a b.pdf" by now. A "%00" would have become a zero byte, at
    // which c_str() ends for its reader, so the path made would name a different file.
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    SXPath made = nullptr;
    if (0 != CatchHostError([&] {
          made = gHost.support->MakePath(gHost.support->DefaultFileSystem(),
                                         host_names::gPOSIXPath.Get(), path.c_str(), nullptr);
        }))
      return std::nullopt;
    CHostPath held;
    held.Adopt(made, gHost.support->DefaultFileSystem());
    return held;
  } catch (const IllegalURIReference&) {
    return std::nullopt;
  } catch (const PRException&) {
    return std::nullopt;
  }
}

std::string URLOfPath(const CHostPath& path, bool folder) {
  std::string url;
  // The null test matters when the web file system is not registered: a path without a file system
  // would otherwise compare equal to it.
  if (path.fileSys() != nullptr && path.fileSys() == WebFileSystem()) {
    char* text = gHost.support->PathToCString(path.fileSys(), path.path());
    if (text != nullptr) {
      url = text;
      gHost.support->Free(text);
    }
  } else {
    const std::string local = path.ToDIPathString();
    // An empty answer means the path lies on no known share, and the escaped file URL is used
    // instead.
    url = smb::SmbURLOfLocalPath(local);
    if (url.empty()) url = "file://" + PercentEscape(local, 0, std::string::npos);
    // The share's own URL ends in "/" even for a file; a file's does not.
    if (!folder && url.size() > 1 && url.back() == '/' && !local.ends_with("/")) url.pop_back();
  }
  if (folder && !url.ends_with("/")) url += '/';
  return url;
}

}  // namespace vidadi
