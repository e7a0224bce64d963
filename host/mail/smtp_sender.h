#pragma once
// Sending a composed message over SMTP with libcurl, to the server of the
// mail settings: STARTTLS or TLS as they say, the server's certificate
// always checked, a login only over an encrypted connection. A server that
// refuses, drops the connection or stays silent past the settings' time-out
// raises kErrMailNotSent naming the server and its last answer. Blocks the
// calling thread until the server accepted the message or the send failed.

#include <string>
#include <vector>

#include "host/mail/mail_settings.h"

namespace verdant {

/// Sends `message` (the whole text, CRLF lines) from `from` to every
/// recipient. `password` is used only when the settings name an account.
void SendOverSmtp(const MailSettings& settings, const std::string& password,
                  const std::string& from, const std::vector<std::string>& recipients,
                  const std::string& message);

/// The same, for any thread: answers "" once the server took the message,
/// else why it was not sent (as the error's detail above). Touches nothing
/// of the host's but what it is given.
std::string TransferOverSmtp(const MailSettings& settings, const std::string& password,
                             const std::string& from, const std::vector<std::string>& recipients,
                             const std::string& message);

}  // namespace verdant
