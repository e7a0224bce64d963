#pragma once
// Mailing a review package: an FDF document written to a file with the FDF
// header and sent as the attachment of a mail through the host's mail
// table. Invitations, returned comments and reminders all leave this way.
//
// Main thread only. Failures raise host errors; the package file is gone
// after every attempt, sent or not.

#include <cstdint>
#include <functional>
#include <string>

#include "core/files/host_path.h"
#include "verd_types.h"

namespace vidadi {

/// What goes with a mail (UTF-8 texts; empty ones are left out).
struct ReviewMail {
  std::string to, cc, bcc, subject, message;
  /// false: sent as it stands; true: the user first sees the message.
  bool interactive = false;
  /// true: the host shows a failure to the user; false: the caller tells
  /// the user itself, with the reason the raised error carries.
  bool report = true;
};

/// Writes the package to `path` (none: a new temporary ".fdf" file) with
/// the header "%FDF-1.2". The file is opened for writing and cut to what is
/// written, so an older, longer file leaves nothing behind. Answers the
/// path written; a failed write leaves no file and raises its code.
CHostPath WriteFDFFile(ZilDoc fdf, const CHostPath& path);

/// Writes the package as `attachmentName` (only its last "/"-separated part
/// counts; empty: a temporary name) in a folder of its own and mails it.
/// Raises kErrGeneral without a mail table that sends, else the mail's own
/// error. The file and its folder are removed in every case.
void SendFDFByMail(ZilDoc fdf, const std::string& attachmentName, const ReviewMail& mail);
/// Whether the host sends mail in the background (SendMailInBackground).
bool CanSendInBackground();
/// The same with the wait for the mail server in the background, so that
/// the window goes on: answers once the mail is composed and its attachment
/// read (the file is gone then); `done` runs later, on the main thread,
/// with 0 or the mail's error code and why. What fails before the transfer
/// raises, and `done` never runs. A null `done` sends as above.
using MailSent = std::function<void(std::int32_t code, const std::string& why)>;
void SendFDFByMail(ZilDoc fdf, const std::string& attachmentName, const ReviewMail& mail,
                   MailSent done);

/// Sends a mail without attachment (a review reminder). Raises as above.
void SendReviewMail(const ReviewMail& mail);
/// The same in the background, as SendFDFByMail with `done`.
void SendReviewMail(const ReviewMail& mail, MailSent done);

/// The name of the user's mail program; empty when unknown.
std::string MailClientName();

/// Whether that program is the office suite's mail program (its name holds
/// "Outlook" and not "Express"); false when the name is unknown.
bool IsOutlookMailClient();

}  // namespace vidadi
