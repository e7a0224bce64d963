#pragma once
// A finished report mailed: saved as a PDF file in a folder of its own,
// handed to the host's mail service as the attachment, and removed again
// whatever the mail did.

#include <string>

#include "verd_types.h"

namespace vidadi {

/// What goes with the report's mail (UTF-8; empty ones are left out).
struct ReportMail {
  bool interactive = true;  // the user sees the mail before it goes
  std::string to, cc, bcc, subject, message;
};

/// Saves the document as "Report.pdf" in a new private folder and mails
/// it. Host errors travel on (the mail service's say why it did not go);
/// the file and its folder are gone afterwards in every case.
void MailReport(PDDoc doc, const ReportMail& mail);

}  // namespace vidadi
