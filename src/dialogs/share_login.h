#pragma once
// Logging in to an SMB share in the window: the share is mounted with the
// login it is given or that the keychain holds, and while it refuses, the
// user is asked in the Log In dialog, which names the share, asks for the
// domain when the share wants one, offers to keep the login in the
// keychain (ticked as the user last chose for any login), and after a refusal says so with the user
// name and domain of the last try filled in (only the password is typed again). A login is kept
// only once the share took it. Main thread.

#include <cstdint>
#include <string>

#include "net/credentials/internet_credential.h"
#include "net/smb/share_connection.h"

namespace vidadi {

/// Fills `credential` (server and share already set from the share's URL)
/// from the user's answer. `refused`: the last try was refused (the dialog
/// says so). False after Cancel, or when no dialog can be shown (`shown`
/// then false); `keep` is whether the user asked to keep the login.
bool AskShareLogin(const std::string& url, const smb::NetworkRequest& request, bool refused,
                   InternetCredential& credential, bool& keep, bool& shown);

/// What MountShareAsking came to.
struct ShareLoginResult {
  std::int32_t status = smb::kShareFailed;  // a smb::ShareStatus
  std::string localPath, networkURL, why;
  bool cancelled = false;  // the user cancelled the Log In dialog
  bool refused = false;    // the share refused a login tried on the way
  /// The login the share took (empty account: none was needed or asked).
  InternetCredential taken{"", "", kProtocolSMB, "smb"};
};

/// Mounts the share of `url` (or finds it mounted) with `first` (null: no
/// login), asking the user as above while the share wants a login.
/// `account` seeds the first question's user name and domain.
ShareLoginResult MountShareAsking(smb::NetworkRequest& request, const std::string& url,
                                  const InternetCredential& account,
                                  const InternetCredential* first);

}  // namespace vidadi
