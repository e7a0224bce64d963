#include "review/store/dav_folder_login.h"

#include <cstring>

#include "conduit_table.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"
#include "net/runtime/pr_exception.h"
#include "net/uri/uri.h"
#include "sync/manager/credentials_prompt.h"

namespace vidadi {

namespace {

constexpr const char* kUserAgent = "Mozilla/3.0 (compatible; Verdant Vidadi 8.0)";
constexpr const char* kAcceptTypes[] = {"*/*", nullptr};
constexpr std::uint32_t kConnectionFlags = 5;
// A sync is waited for: a server that does not answer within these is
// reported rather than waited on. The user's Internet preferences may
// shorten the silence further.
constexpr std::uint32_t kConnectMs = 15000;
constexpr std::uint32_t kSilenceMs = 30000;

std::int32_t gConnection = -1;

char* HostCopy(const std::string& text) {
  char* copy = static_cast<char*>(gHost.support->Allocate(text.size() + 1));
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

}  // namespace

std::int32_t DavFolderLogin::Connection() {
  if (!gHost.conduit) return -1;
  if (gConnection >= 0) return gConnection;
  // Closed with every other connection when the host stops its HTTP service at the end.
  WarnOfHostError("open the connection for review folders on WebDAV", "", [] {
    const std::int32_t made =
        gHost.conduit->OpenConnection(kUserAgent, kAcceptTypes, kConnectionFlags);
    if (made < 0) return;
    gHost.conduit->EnableAuthentication(made, true);
    gHost.conduit->SetAuthenticationProc(made, &DavFolderLogin::LoginProc);
    gHost.conduit->SetQuiet(made, true);
    const ConduitTimeouts timeouts{sizeof(ConduitTimeouts), kConnectMs, kSilenceMs};
    gHost.conduit->SetTimeouts(made, &timeouts);
    gConnection = made;
  });
  return gConnection;
}

bool DavFolderLogin::LoginProc(const char*, const char* realm, char** user, char** password,
                               std::int32_t attempt, void*, void* credentials) {
  if (user == nullptr || password == nullptr || credentials == nullptr) return false;
  *user = nullptr;
  *password = nullptr;
  auto* login = static_cast<DavFolderLogin*>(credentials);
  bool answered = false;
  // No exception may cross back into the host's request.
  Guarded(false, WarnOnError("answer a WebDAV server's login", realm != nullptr ? realm : ""), [&] {
    answered = login->Answer(realm != nullptr ? realm : "", attempt, user, password);
    return true;
  });
  return answered;
}

bool DavFolderLogin::Answer(const std::string& realm, std::int32_t attempt, char** user,
                            char** password) {
  if (declined_) return false;
  const auto give = [&](const InternetCredential& login) {
    *user = HostCopy(login.account);
    *password = HostCopy(login.password);
    return true;
  };
  try {
    // The first try of each request: the login taken before, else the
    // keychain's. A later try means that one was refused: the user is asked.
    if (attempt <= 1) {
      if (given_ && given_->domain == realm) return give(*given_);
      InternetCredential kept(URI(folderURL_), realm);
      if (kept.Find()) {
        given_ = std::move(kept);
        return give(*given_);
      }
    }
    InternetCredential asked(URI(folderURL_), realm);
    bool keep = false;
    if (!PromptForCredentials(asked, keep)) {
      declined_ = true;
      given_.reset();
      return false;
    }
    given_ = std::move(asked);
    return give(*given_);
  } catch (const IllegalURIReference&) {
    return false;  // no server a login could be asked for
  } catch (const PRException& failed) {
    Warn({"find the login for a review folder", folderURL_, failed.what()});
    return false;
  }
}

}  // namespace vidadi
