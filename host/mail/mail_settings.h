#pragma once
// The user's mail settings (preference section "Mail"): the SMTP server a
// mail goes to, how the connection is secured, the account that logs in,
// and the name of the mail program. The password is never stored here: it
// lives in the Secret Service (mail_password.h). Read when asked, on the
// main thread; the Preferences window's "Mail" page writes them.

#include <cstdint>
#include <string>

namespace verdant {

inline constexpr const char* kMailSection = "Mail";

/// How the connection to the server is secured.
enum class MailSecurity : std::int32_t {
  kNone = 0,      // plain SMTP: no login is sent over it
  kStartTls = 1,  // plain at first, then TLS before anything else is said
  kTls = 2,       // TLS from the first byte
};

struct MailSettings {
  std::string server;     // host name; empty: mail goes to the desktop's mail client
  std::int32_t port = 0;  // 0: the usual port of the security (25, 587 or 465)
  MailSecurity security = MailSecurity::kStartTls;
  std::string account;  // the login; empty: no login
  std::string sender;   // the From address; empty: the identity's e-mail, else the account
  std::string
      clientName;  // the mail program's name as ClientName answers it; empty: ask the desktop
  std::string certificates;  // a file of trusted certificate authorities; empty: the system's
  std::int32_t timeoutSeconds = 30;  // a server silent this long is given up on
};

/// The stored settings, the defaults for what is not stored.
MailSettings ReadMailSettings();
/// Stores and commits them; raises naming the preference file.
void WriteMailSettings(const MailSettings& settings);

/// The port a connection of these settings goes to.
std::int32_t EffectivePort(const MailSettings& settings);
/// Where the settings send to, for messages: "smtp://host:port" or "smtps://host:port".
std::string ServerAddress(const MailSettings& settings);

}  // namespace verdant
