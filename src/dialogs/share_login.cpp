#include "dialogs/share_login.h"

#include "core/host/host_tables.h"
#include "dialogs/authorization_dialog.h"
#include "net/runtime/pr_exception.h"

namespace vidadi {

namespace {
// The keychain choice is one for every login the program asks for: the
// box starts as the user last left it for a review server, ticked at first.
constexpr const char* kKeepSection = "VXTracker";
constexpr const char* kCanKeepKey = "CanStoreCredentials";
constexpr const char* kKeepKey = "StoreCredentials";
}  // namespace

bool AskShareLogin(const std::string& url, const smb::NetworkRequest& request, bool refused,
                   InternetCredential& credential, bool& keep, bool& shown) {
  LoginQuestion question;
  question.server = credential.server.empty() ? url : credential.server;
  question.realm = credential.domain;
  question.realmLabel = IDS_AUTH_SHARE;
  question.refused = refused;
  const auto domain = request.values.find(smb::kAsksDomainKey);
  question.asksDomain = domain != request.values.end();
  question.domain = !credential.loginDomain.empty() ? credential.loginDomain
                    : question.asksDomain           ? domain->second
                                                    : std::string();
  question.user = credential.account;
  question.offersKeep = gHost.verdView->GetPrefBool(kKeepSection, kCanKeepKey, true);
  question.keep = question.offersKeep && gHost.verdView->GetPrefBool(kKeepSection, kKeepKey, true);
  const bool given = RunLoginDialog(question);
  shown = question.shown;
  if (!given || question.user.empty()) return false;
  if (question.offersKeep) gHost.verdViewUI->SetPrefBool(kKeepSection, kKeepKey, question.keep);
  credential.account = question.user;
  credential.password = question.password;
  credential.loginDomain = question.asksDomain ? question.domain : credential.loginDomain;
  keep = question.keep;
  return true;
}

ShareLoginResult MountShareAsking(smb::NetworkRequest& request, const std::string& url,
                                  const InternetCredential& account,
                                  const InternetCredential* first) {
  ShareLoginResult result;
  result.status =
      smb::MountShare(request, url, first, result.localPath, result.networkURL, result.why);
  if (result.status == smb::kShareConnected && first != nullptr) result.taken = *first;
  bool refused = first != nullptr && !first->account.empty();
  // The user name and domain of the last try are offered again; the
  // password never is.
  InternetCredential asked = first != nullptr ? *first : account;
  while (result.status == smb::kShareNeedsCredentials) {
    asked.password.clear();
    bool keep = false, shown = false;
    if (!AskShareLogin(url, request, refused, asked, keep, shown)) {
      result.cancelled = shown;
      break;
    }
    request.values.clear();
    result.status =
        smb::MountShare(request, url, &asked, result.localPath, result.networkURL, result.why);
    refused = true;
    if (result.status != smb::kShareConnected) continue;
    result.taken = asked;
    // Only a login the share took is kept: a refused one would be tried
    // again, silently, at every later connection.
    if (keep) {
      try {
        asked.Store();
      } catch (const PRException&) {
        // not kept: the next connection asks again
      }
    }
  }
  result.refused = refused;
  return result;
}

}  // namespace vidadi
