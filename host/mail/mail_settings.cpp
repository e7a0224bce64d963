/*
 * Turns the "Mail" preference section into a MailSettings and back, then derives from it the port
 * and URL that a connection uses. Numbers outside their range are replaced on reading and limited
 * on writing, so callers need no checks of their own. No copy is kept here: a later read goes to
 * the preferences again, and a changed MailSettings takes effect for other readers once
 * WriteMailSettings has stored it.
 */
#include "host/mail/mail_settings.h"

#include <algorithm>

#include "host/runtime/core/served_memory.h"
#include "host/runtime/prefs/pref_ops.h"

namespace verdant {

namespace {

constexpr const char* kServerKey = "Server";
constexpr const char* kPortKey = "Port";
constexpr const char* kSecurityKey = "Security";  // number, a MailSecurity
constexpr const char* kAccountKey = "Account";
constexpr const char* kSenderKey = "Sender";
constexpr const char* kClientKey = "ClientName";
constexpr const char* kCertificatesKey = "Certificates";
constexpr const char* kTimeoutKey = "TimeoutSeconds";

constexpr std::int32_t kSmtpPort = 25;
constexpr std::int32_t kSubmissionPort = 587;
constexpr std::int32_t kSubmissionTlsPort = 465;
constexpr std::int32_t kHighestPort = 65535;
constexpr std::int32_t kDefaultTimeoutSeconds = 30;

// A missing key and an empty stored text both come back as "". The block belongs to this function,
// so it is copied before FreeBlock gives it back.
std::string ReadText(const char* key) {
  char* value = prefs::GetPrefString(kMailSection, key);
  if (value == nullptr) return {};
  std::string text = value;
  FreeBlock(value);
  return text;
}

}  // namespace

MailSettings ReadMailSettings() {
  MailSettings settings;
  settings.server = ReadText(kServerKey);
  const std::int32_t port = prefs::GetPrefInt(kMailSection, kPortKey, 0);
  // 0 is kept as "no port chosen", which EffectivePort resolves later; 70000 or -1 also becomes 0,
  // while 65535 stays.
  settings.port = port > 0 && port <= kHighestPort ? port : 0;
  const std::int32_t security = prefs::GetPrefInt(
      kMailSection, kSecurityKey, static_cast<std::int32_t>(MailSecurity::kStartTls));
  // A value of a later version reads as the strictest we know.
  settings.security = security >= 0 && security <= static_cast<std::int32_t>(MailSecurity::kTls)
                          ? static_cast<MailSecurity>(security)
                          : MailSecurity::kTls;
  settings.account = ReadText(kAccountKey);
  settings.sender = ReadText(kSenderKey);
  settings.clientName = ReadText(kClientKey);
  settings.certificates = ReadText(kCertificatesKey);
  const std::int32_t timeout = prefs::GetPrefInt(kMailSection, kTimeoutKey, kDefaultTimeoutSeconds);
  settings.timeoutSeconds = timeout > 0 ? timeout : kDefaultTimeoutSeconds;
  return settings;
}

void WriteMailSettings(const MailSettings& settings) {
  prefs::SetPrefString(kMailSection, kServerKey, settings.server.c_str());
  prefs::SetPrefInt(kMailSection, kPortKey, std::clamp(settings.port, 0, kHighestPort));
  // The enum's number is what gets stored, so renumbering MailSecurity would change the meaning of
  // settings already saved.
  prefs::SetPrefInt(kMailSection, kSecurityKey, static_cast<std::int32_t>(settings.security));
  prefs::SetPrefString(kMailSection, kAccountKey, settings.account.c_str());
  prefs::SetPrefString(kMailSection, kSenderKey, settings.sender.c_str());
  prefs::SetPrefString(kMailSection, kClientKey, settings.clientName.c_str());
  prefs::SetPrefString(kMailSection, kCertificatesKey, settings.certificates.c_str());
  // Limits here rather than falling back to the default: 0 is stored as 1 second, not 30.
  prefs::SetPrefInt(kMailSection, kTimeoutKey, std::max(1, settings.timeoutSeconds));
  prefs::CommitPrefSection(kMailSection);
}

std::int32_t EffectivePort(const MailSettings& settings) {
  if (settings.port > 0) return settings.port;
  switch (settings.security) {
    case MailSecurity::kNone:
      return kSmtpPort;
    case MailSecurity::kStartTls:
      return kSubmissionPort;
    case MailSecurity::kTls:
      return kSubmissionTlsPort;
  }
  // Reached only when the enum holds a value outside its three names.
  return kSubmissionPort;
}

std::string ServerAddress(const MailSettings& settings) {
  const char* scheme = settings.security == MailSecurity::kTls ? "smtps://" : "smtp://";
  std::string host = settings.server;
  if (host.find(':') != std::string::npos && !host.starts_with('[')) host = "[" + host + "]";
  return scheme + host + ":" + std::to_string(EffectivePort(settings));
}

}  // namespace verdant
