#pragma once
// The message window of an interactive send: To, Cc, Bcc, subject, text and
// the attachment's name, editable before the mail goes. Qt widgets; main
// thread.

#include <functional>

#include "host/mail/mail_message.h"

class QDialog;

namespace verdant {

/// Shows the message modally over the active window; answers false when
/// the user cancelled (the message is then unchanged). With no display to
/// show it on (the offscreen platform of a batch run) and no stand-in, the
/// message is taken as it is, and a line on standard error says so.
bool EditMailBeforeSending(MailMessage& message);

/// Who answers the window in place of a user (tests): it gets the built
/// window, not shown (its fields are named "to", "cc", "bcc", "subject",
/// "body", "attachmentName"), and answers whether to send. An empty
/// function: the user.
void SetMailComposeStandIn(std::function<bool(QDialog&)> standIn);

}  // namespace verdant
