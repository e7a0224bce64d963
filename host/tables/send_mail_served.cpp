// The host's "SendMail" table.
#include "host/tables/send_mail_served.h"

#include "host/mail/mail_sending.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// The operations, in the order the struct declares them; each turns library
// failures into host errors.
const SendMailTable kOperations = {
    .header = TableHeaderFor<SendMailTable>(),
    .AddWillSendProc = &AddWillSendProc,
    .AddDidSendProc = &AddDidSendProc,
    .RemoveProc = &RemoveMailProc,
    .SendMail =
        [](SXCabinet mail) { GuardHostOp("SendMail.SendMail", [&] { SendMailOfCabinet(mail); }); },
    .SendFile =
        [](void* doc, bool interactive, const char* to, const char* cc, const char* bcc,
           const char* subject, const char* message, SXFileSys fileSys, SXPath file) {
          GuardHostOp("SendMail.SendFile", [&] {
            SendFileByMail(doc, interactive, to, cc, bcc, subject, message, fileSys, file);
          });
        },
    .ClientName =
        [](char* buffer, std::size_t size) {
          GuardHostOp("SendMail.ClientName", [&] { MailClientName(buffer, size); });
        },
    .SendMailInBackground =
        [](SXCabinet mail, SendMailDoneProc done, void* clientData) {
          GuardHostOp("SendMail.SendMailInBackground",
                      [&] { SendMailOfCabinetInBackground(mail, done, clientData); });
        },
};

}  // namespace

ServedTable<SendMailTable>& SendMailServed() {
  static ServedTable<SendMailTable> served{"SendMail", kSendMailVersion, kOperations};
  return served;
}

}  // namespace verdant
