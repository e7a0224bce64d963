#pragma once
// What the "SendMail" table does: the procedures told before and after each
// mail, and the sending itself. A mail goes over SMTP when the mail settings
// name a server (an interactive one first shown for editing), else to the
// desktop's mail client. Main thread.

#include <cstddef>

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

/// SendMail.SendMail: the message a cabinet describes.
void SendMailOfCabinet(SXCabinet mail);
/// SendMail.SendFile.
void SendFileByMail(void* doc, bool interactive, const char* to, const char* cc, const char* bcc,
                    const char* subject, const char* message, SXFileSys fileSys, SXPath file);
/// SendMail.ClientName.
void MailClientName(char* buffer, std::size_t size);

}  // namespace verdant
