#include "net/smb/share_connection.h"

#include <gio/gio.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <thread>

#include "net/runtime/pr_exception.h"
#include "net/smb/mounted_volumes.h"
#include "net/smb/network_folder_url.h"

namespace vidadi::smb {

namespace {

/// Serialises mounting and the search for mounted shares.
std::mutex& VolumeLock() {
  static std::mutex lock;
  return lock;
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

/// The mounted share's folder for `rest`: fills the local path and the
/// network URL. False when the share is not mounted; `why` when the rest
/// leaves the share.
bool FindMountedShare(const std::string& server, const std::string& share, const std::string& rest,
                      bool mountTable, std::string& localPath, std::string& networkURL,
                      std::string& why) {
  std::vector<NetworkVolumeRecord> records;
  if (mountTable ? !ListMountTableVolumes(records) : !ListMountedVolumes(records)) return false;
  const std::string target = "file://" + server + "/" + share + "/";
  for (const auto& record : records) {
    if (record.type != "smbfs" || !EqualIgnoringCase(record.url, target)) continue;
    std::string relative;
    if (!RestInsideShare(rest, relative, why)) return false;
    localPath = record.localPath + relative;
    networkURL = record.url + rest;
    return true;
  }
  return false;
}

/// Whether the share's root folder can be listed. Right after a share is
/// mounted again, the kernel may still hold the folder of the mount before
/// it for a moment, and every access to it fails (EIO) until it is looked
/// up anew: the folder is handed out only once it answers.
bool ShareRootReadable(const std::string& root) {
  std::error_code error;
  std::filesystem::directory_iterator listing(root, error);
  return !error;
}

/// One GIO mount, run on a private main context until it ends or times out.
class GioMount {
 public:
  GioMount(const std::string& url, const InternetCredential* credential)
      : context_(g_main_context_new()), credential_(credential) {
    g_main_context_push_thread_default(context_);
    file_ = g_file_new_for_uri(url.c_str());
    operation_ = g_mount_operation_new();
    g_signal_connect(operation_, "ask-password", G_CALLBACK(&OnAskPassword), this);
    cancellable_ = g_cancellable_new();
    g_file_mount_enclosing_volume(file_, G_MOUNT_MOUNT_NONE, operation_, cancellable_, &OnDone,
                                  this);
  }
  ~GioMount() {
    g_object_unref(cancellable_);
    g_object_unref(operation_);
    g_object_unref(file_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
    if (error_ != nullptr) g_error_free(error_);
  }
  GioMount(const GioMount&) = delete;
  GioMount& operator=(const GioMount&) = delete;

  /// Runs until the mount ended; a mount still running at the deadline is
  /// cancelled and waited for a little longer.
  void Wait(std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool cancelled = false;
    while (!done_) {
      g_main_context_iteration(context_, FALSE);
      if (done_) break;
      if (std::chrono::steady_clock::now() > deadline) {
        if (cancelled) break;
        g_cancellable_cancel(cancellable_);
        cancelled = true;
        timedOut_ = true;
      }
      g_usleep(10000);
    }
  }

  bool done() const { return done_; }
  bool timedOut() const { return timedOut_; }
  bool askedWithoutAnswer() const { return askedWithoutAnswer_; }
  /// Whether the server's question wanted a domain, and the one it proposed.
  bool asksDomain() const { return asksDomain_; }
  const std::string& defaultDomain() const { return defaultDomain_; }
  const GError* error() const { return error_; }

 private:
  static void OnAskPassword(GMountOperation* operation, gchar*, gchar*, gchar* defaultDomain,
                            GAskPasswordFlags flags, gpointer self) {
    auto& mount = *static_cast<GioMount*>(self);
    mount.asksDomain_ = (flags & G_ASK_PASSWORD_NEED_DOMAIN) != 0;
    mount.defaultDomain_ = defaultDomain != nullptr ? defaultDomain : "";
    // One answer per mount: asked again means the answer was refused.
    if (mount.credential_ == nullptr || mount.credential_->account.empty() || mount.answered_) {
      mount.askedWithoutAnswer_ = true;
      g_mount_operation_reply(operation, G_MOUNT_OPERATION_ABORTED);
      return;
    }
    mount.answered_ = true;
    g_mount_operation_set_username(operation, mount.credential_->account.c_str());
    g_mount_operation_set_password(operation, mount.credential_->password.c_str());
    if (!mount.credential_->loginDomain.empty())
      g_mount_operation_set_domain(operation, mount.credential_->loginDomain.c_str());
    else if (defaultDomain != nullptr)
      g_mount_operation_set_domain(operation, defaultDomain);
    g_mount_operation_set_password_save(operation, G_PASSWORD_SAVE_NEVER);
    g_mount_operation_reply(operation, G_MOUNT_OPERATION_HANDLED);
  }

  static void OnDone(GObject* source, GAsyncResult* result, gpointer self) {
    auto& mount = *static_cast<GioMount*>(self);
    g_file_mount_enclosing_volume_finish(G_FILE(source), result, &mount.error_);
    mount.done_ = true;
  }

  GMainContext* context_;
  const InternetCredential* credential_;
  GFile* file_ = nullptr;
  GMountOperation* operation_ = nullptr;
  GCancellable* cancellable_ = nullptr;
  GError* error_ = nullptr;
  bool done_ = false;
  bool timedOut_ = false;
  bool answered_ = false;
  bool askedWithoutAnswer_ = false;
  bool asksDomain_ = false;
  std::string defaultDomain_;
};

}  // namespace

std::int32_t MountShare(NetworkRequest& request, const std::string& url,
                        const InternetCredential* credential, std::string& localPath,
                        std::string& networkURL, std::string& why) {
  why.clear();
  localPath.clear();
  networkURL.clear();
  std::string server, share, rest;
  if (!SplitNetworkFolderURL(url.c_str(), server, share, rest)) {
    why = url + " names no network folder (smb://server/share/...)";
    return kShareNotNetworkFolder;
  }
  std::string relative;
  if (share == "." || share == "..") {
    why = "the path climbs out of the share";
    return kShareNotNetworkFolder;
  }
  if (!RestInsideShare(rest, relative, why)) return kShareNotNetworkFolder;
  const std::lock_guard guard(VolumeLock());
  if (FindMountedShare(server, share, rest, false, localPath, networkURL, why))
    return kShareConnected;
  if (!why.empty()) return kShareNotNetworkFolder;
  const std::string mountURL = "smb://" + server + "/" + share;
  GioMount mount(mountURL, credential);
  mount.Wait(kMountTimeout);
  const GError* error = mount.error();
  if (!mount.done() || mount.timedOut()) {
    why = mountURL + " did not answer within " + std::to_string(kMountTimeout.count()) + " s";
    return kShareFailed;
  }
  if (error == nullptr || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_ALREADY_MOUNTED)) {
    // The fuse daemon hears of a new mount after the mount itself has ended,
    // so its folder can show up a moment later, later still on a busy machine.
    const auto shown = std::chrono::steady_clock::now() + kFuseFolderTimeout;
    do {
      if ((FindMountedShare(server, share, rest, false, localPath, networkURL, why) ||
           FindMountedShare(server, share, rest, true, localPath, networkURL, why)) &&
          ShareRootReadable(localPath.substr(0, localPath.size() - relative.size())))
        return kShareConnected;
      if (!why.empty()) return kShareNotNetworkFolder;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < shown);
    // Mounted, but nowhere to be found as a folder: no path to hand out.
    why = mountURL + " was mounted but shows no local folder (is gvfs-fuse running?)";
    return kShareFailed;
  }
  const bool refused = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED) ||
                       mount.askedWithoutAnswer();
  if (refused) {
    if (credential != nullptr && !credential->account.empty())
      request.values["authinfo"] = credential->AuthInfo();
    // What the login asked for, so that the caller's question matches it.
    if (mount.asksDomain()) request.values[kAsksDomainKey] = mount.defaultDomain();
    why = mountURL + " needs a user name and password" +
          (credential != nullptr && !credential->account.empty() ? " (the given ones were refused)"
                                                                 : "");
    return kShareNeedsCredentials;
  }
  why = mountURL + " could not be mounted: " + error->message;
  return kShareFailed;
}

NetworkShareConnection::NetworkShareConnection(NetworkRequest& request,
                                               const InternetCredential* credential)
    : request_(request), url_(request.url, 1) {
  Connect(credential);
}

NetworkShareConnection::NetworkShareConnection(NetworkRequest& request)
    : request_(request), url_(request.url, 1) {
  std::optional<InternetCredential> found;
  try {
    found.emplace(url_, "smb");
    if (!found->Find()) found.reset();
  } catch (const IllegalURIReference&) {
    found.reset();  // no server to look up: connect without
  }
  Connect(found ? &*found : nullptr);
}

void NetworkShareConnection::Connect(const InternetCredential* credential) {
  std::string why;
  // Parsing drops dot segments, so a path that climbs is judged as written.
  std::string server, share, rest, relative;
  if (SplitNetworkFolderURL(request_.url.c_str(), server, share, rest) &&
      (share == "." || share == ".." || !RestInsideShare(rest, relative, why))) {
    failed_ = true;
    throw CUriConnectionException(kShareNotNetworkFolder, request_.url,
                                  why.empty() ? "the path climbs out of the share" : why);
  }
  const std::int32_t status =
      MountShare(request_, url_.ToString(), credential, localPath_, networkURL_, why);
  failed_ = status != kShareConnected;
  if (failed_) throw CUriConnectionException(status, url_.ToString(), why);
}

std::string NetworkShareConnection::SmbURL() const {
  const URI network(networkURL_);
  return "smb://" + network.authority().Value() + network.path().Value();
}

std::string SmbURLOfLocalPath(const std::string& path) {
  NetworkVolumeRecord record;
  if (!VolumeRecordOfPath(path, record) || record.type != "smbfs") return {};
  std::string url;
  try {
    const URI parsed(record.url);
    url = "smb://" + parsed.authority().Value() + parsed.path().Value();
  } catch (const IllegalURIReference&) {
    return url;
  }
  if (!url.ends_with("/")) url += '/';
  const std::string normal = std::filesystem::path(path).lexically_normal().string();
  if (normal.size() > record.localPath.size())
    url += PercentEscape(normal.substr(record.localPath.size()), 0, std::string::npos);
  return url;
}

}  // namespace vidadi::smb
