#pragma once
// A server's user name and password as the user's keychain keeps them: a
// Secret Service item (libsecret) per server, security domain, protocol and
// scheme, so a password stored for https never goes out over plain http.
// The password travels only to and from the Secret Service; nothing is
// written in the clear. Main thread.

#include <cstdint>
#include <string>

#include "net/uri/uri.h"

namespace vidadi {

/// Four-character protocol codes of keychain items.
inline constexpr std::uint32_t kProtocolSMB = 0x736D6220;   // 'smb '
inline constexpr std::uint32_t kProtocolHTTP = 0x68747470;  // 'http'

class InternetCredential {
 public:
  /// From a URL: server = its authority, protocol 'smb ' for smb (whose
  /// first path segment, when there is one, is the security domain), else
  /// 'http'. Throws IllegalURIReference when the URL has no scheme or
  /// authority.
  InternetCredential(const URI& url, const std::string& defaultDomain);
  InternetCredential(std::string server, std::string domain, std::uint32_t protocol,
                     std::string scheme);
  ~InternetCredential();  // wipes the password

  /// Reads account and password from the keychain; false when there is no
  /// item, or no Secret Service to ask.
  bool Find();
  /// Whether an item exists (no secret is read).
  bool Exists();
  /// Stores account and password, replacing an existing item. Throws
  /// PRException "Unable to update existing credential" or "Unable to
  /// create new credential" (also without a Secret Service).
  void Store();
  /// Removes the item; false when there was none.
  bool Remove();

  /// base64 of account, NUL, password, NUL: the synchronizer's form.
  std::string AuthInfo() const;
  /// The reverse; a text that does not decode leaves both empty.
  void FromAuthInfo(const std::string& text);

  std::string server;
  std::string domain;
  std::string account;
  std::string password;
  std::uint32_t protocol = kProtocolHTTP;
  std::string scheme;  // lower case, as the URL gave it
  /// The domain (workgroup) an SMB server logs the account into; empty
  /// for servers that want none. Kept beside the account.
  std::string loginDomain;
};

}  // namespace vidadi
