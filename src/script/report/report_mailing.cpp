#include "script/report/report_mailing.h"

#include <cstdlib>
#include <filesystem>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "script/report/report_saving.h"
#include "send_mail_table.h"
#include "verd_files.h"

namespace vidadi {

namespace {

/// A private folder under the temporary folder, removed with the object.
class StReportFolder {
 public:
  StReportFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vidadi-report-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) RaiseHostError(kFileErrorBase + kFileErrIO);
    path_ = pattern;
  }
  ~StReportFolder() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);  // nothing more to do if the system refuses
  }
  StReportFolder(const StReportFolder&) = delete;
  StReportFolder& operator=(const StReportFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

const char* OrNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

void MailReport(PDDoc doc, const ReportMail& mail) {
  const StReportFolder folder;
  const std::filesystem::path file = folder.path() / "Report.pdf";
  SaveReportAs(doc, file.c_str());
  const SXPath path =
      gHost.support->MakePath(nullptr, gHost.core->InternAtom("POSIXPath"), file.c_str(), nullptr);
  const std::int32_t code = CatchHostError([&] {
    gHost.sendMail->SendFile(nullptr, mail.interactive, OrNull(mail.to), OrNull(mail.cc),
                             OrNull(mail.bcc), OrNull(mail.subject), OrNull(mail.message), nullptr,
                             path);
  });
  gHost.support->ReleasePath(nullptr, path);
  Reraise(code);
}

}  // namespace vidadi
