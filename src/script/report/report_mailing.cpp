/*
 * Writes the document to a private temporary folder and passes the file to the mail service, with
 * the folder object's lifetime bounding the file's.
 */
#include "script/report/report_mailing.h"

#include <filesystem>

#include "core/files/private_temp_folder.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "script/report/report_saving.h"
#include "send_mail_table.h"
#include "verd_files.h"

namespace vidadi {

namespace {

// The pointer looks into the string, so the string must outlive the call that uses it.
const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

void MailReport(PDDoc doc, const ReportMail& mail) {
  const StPrivateTempFolder folder("vidadi-report-");
  const std::filesystem::path file = folder.path() / "Report.pdf";
  SaveReportAs(doc, file.c_str());
  const SXPath path =
      gHost.support->MakePath(nullptr, gHost.core->InternAtom("POSIXPath"), file.c_str(), nullptr);
  // The error is held back so that the path is released on failure too, and raised again
  // afterwards.
  const std::int32_t code = CatchHostError([&] {
    gHost.sendMail->SendFile(nullptr, mail.interactive, OrNull(mail.to), OrNull(mail.cc),
                             OrNull(mail.bcc), OrNull(mail.subject), OrNull(mail.message), nullptr,
                             path);
  });
  gHost.support->ReleasePath(nullptr, path);
  Reraise(code);
}

}  // namespace vidadi
