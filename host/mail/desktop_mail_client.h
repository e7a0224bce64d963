#pragma once
// Mail without a server of our own: the message goes to the desktop's mail
// client through xdg-email (found on the PATH, started with an argument
// vector, never through a shell), which shows it for sending. The
// attachment is first copied into a private folder (0700) of its own under
// the temporary folder, since the caller deletes its file at once and the
// client reads it later; the copy stays for the client.

#include <string>

#include "host/mail/mail_message.h"

namespace verdant {

/// Hands the message over. Raises kErrMailNotSent when xdg-email is missing,
/// exits with a failure within a few seconds, or the attachment cannot be
/// copied.
void HandToDesktopMailClient(const MailMessage& message);

/// The name of the desktop's mail client (the Name of the .desktop file that
/// handles mailto:), or "" when the desktop names none.
std::string DesktopMailClientName();

}  // namespace verdant
