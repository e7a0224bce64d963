#pragma once
// What the "SendMail" table does: the procedures told before and after each
// mail, and the sending itself. A mail goes over SMTP when the mail settings
// name a server (an interactive one first shown for editing), else to the
// desktop's mail client. Main thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "host/mail/mail_message.h"
#include "send_mail_table.h"

namespace verdant {

void AddWillSendProc(SendMailProc proc, void* clientData);
void AddDidSendProc(SendMailProc proc, void* clientData);
void RemoveMailProc(SendMailProc proc);

/// Sends a message: the will-send procedures first (one answering false
/// stops it with kErrMailCancelled), the did-send ones after, whatever
/// became of it. The attachment is read before this returns. With `report`
/// a failure is also shown to the user. Raises as the table says.
void SendMailMessage(MailMessage message, bool interactive, bool report);
/// The same, with the transfer to the server in the background
/// (background_mail.h): answers once the message is composed, and `done`
/// runs later on the main thread with 0 or kErrMailNotSent and why (after
/// the report, with `report`). What fails before the transfer raises, and
/// `done` never runs. A null `done` sends as above.
using MailDone = std::function<void(std::int32_t error, const std::string& detail)>;
void SendMailMessage(MailMessage message, bool interactive, bool report, MailDone done);

/// SendMail.SendMail: the message a cabinet describes.
void SendMailOfCabinet(SXCabinet mail);
/// SendMail.SendMailInBackground.
void SendMailOfCabinetInBackground(SXCabinet mail, SendMailDoneProc done, void* clientData);
/// SendMail.SendFile.
void SendFileByMail(void* doc, bool interactive, const char* to, const char* cc, const char* bcc,
                    const char* subject, const char* message, SXFileSys fileSys, SXPath file);
/// SendMail.ClientName.
void MailClientName(char* buffer, std::size_t size);

}  // namespace verdant
