/*
 * Turns an FDF into a temporary file and hands it to the host's mail table as an attachment, or
 * sends a mail with texts alone. SendFDFByMail checks what the host can do, writes the file, fills
 * a cabinet with the mail's fields, sends it and removes the file, and raises a failure last.
 * StMailCabinet owns the cabinet for the length of the call. For background mails the completion
 * callback lives on the heap, and the host's one call back to it ends its life.
 */
#include "review/mail/mail_package.h"

#include <memory>

#include "core/files/host_file.h"
#include "core/files/temp_file_folder.h"
#include "core/geometry/temp_file_path.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "verd_files.h"

namespace vidadi {

namespace {

constexpr const char* kFDFHeader = "%FDF-1.2";
constexpr std::size_t kClientNameSize = 256;

// The attachment is put into the cabinet with CabinetPutPath, so a host without that function
// counts as unable to send.
bool CanSend() {
  return IsPresent(gHost.sendMail) && gHost.sendMail->SendMail != nullptr &&
         gHost.sxExtra->CabinetPutPath != nullptr;
}

/// The mail's cabinet, destroyed with the holder.
class StMailCabinet {
 public:
  explicit StMailCabinet(const ReviewMail& mail) : cabinet_(gHost.sxExtra->NewCabinet()) {
    // "silent" is written just for mails that go unseen; for an interactive one the key stays
    // absent.
    if (!mail.interactive) gHost.sxExtra->CabinetPutBool(cabinet_, "silent", true);
    gHost.sxExtra->CabinetPutBool(cabinet_, "report", mail.report);
    const std::pair<const char*, const std::string*> texts[] = {
        {"to", &mail.to},           {"cc", &mail.cc},           {"bcc", &mail.bcc},
        {"subject", &mail.subject}, {"message", &mail.message},
    };
    for (const auto& [key, text] : texts) {
      if (text->empty()) continue;
      const CHostText value(text->c_str(), text->size(), kUnicodeUTF8);
      // The cabinet gets a duplicate because `value` ends with this round of the loop.
      gHost.sxExtra->CabinetPutText(cabinet_, key, gHost.sxExtra->DuplicateText(value.get()));
    }
  }
  ~StMailCabinet() { gHost.sxExtra->DestroyCabinet(cabinet_); }
  StMailCabinet(const StMailCabinet&) = delete;
  StMailCabinet& operator=(const StMailCabinet&) = delete;
  SXCabinet get() const { return cabinet_; }

 private:
  SXCabinet cabinet_;
};

/// Hands the mail to the host's background sender. The host calls back
/// once; the holder goes then, or here when the mail could not even start.
void SendCabinetInBackground(SXCabinet cabinet, MailSent done) {
  // `held` stays the owner during the call, so a call that raises frees the callback. Once it has
  // returned, release() leaves the callback to the lambda, whose `taken` deletes it after it has
  // run.
  auto held = std::make_unique<MailSent>(std::move(done));
  gHost.sendMail->SendMailInBackground(
      cabinet,
      [](std::int32_t error, const char* detail, void* data) {
        const std::unique_ptr<MailSent> taken(static_cast<MailSent*>(data));
        (*taken)(error, detail == nullptr ? "" : detail);
      },
      held.get());
  held.release();
}

void RemoveQuietly(const CHostPath& path) {
  // A file that is already gone is what was wanted.
  CatchHostError([&] { gHost.support->RemoveFile(path.fileSys(), path.path()); });
}

}  // namespace

CHostPath WriteFDFFile(ZilDoc fdf, const CHostPath& path) {
  CHostPath target = path;
  if (!target.HasPath()) {
    SXFileSys fileSys = nullptr;
    const SXPath temp = MakeTempFilePathWithExtension('f', fileSys);
    if (temp == nullptr) RaiseHostError(kErrGeneral, "no temporary file for the FDF file");
    target.Adopt(temp, fileSys);
  }
  CHostFile file;
  // Whatever code the failed open had, the caller sees the general error. Nothing has been written
  // at this point, so nothing is removed.
  if (CatchHostError([&] { file.Open(target, kFileModeWrite | kFileModeCreate); }) != 0)
    RaiseHostError(kErrGeneral, "the FDF file could not be created");
  ZilSaveParams params{};
  params.size = sizeof params;
  params.header = kFDFHeader;
  std::int32_t code = CatchHostError(
      [&] { gHost.coreTool->SaveZilDocToFile(fdf, file.file(), kZilSaveFull, &params); });
  // The save writes from the start and cuts the file to what it wrote.
  const std::int32_t closed = CatchHostError([&] { file.Close(); });
  if (code == 0) code = closed;
  if (code != 0) {
    RemoveQuietly(target);
    Reraise(code);
  }
  return target;
}

void SendFDFByMail(ZilDoc fdf, const std::string& attachmentName, const ReviewMail& mail) {
  SendFDFByMail(fdf, attachmentName, mail, nullptr);
}

bool CanSendInBackground() {
  // The table's size is tested before the pointer is read: a host with a shorter table has no
  // SendMailInBackground field, and reading it would go past the table's end.
  return CanSend() && gHost.sendMail->header.size >= sizeof(SendMailTable) &&
         gHost.sendMail->SendMailInBackground != nullptr;
}

void SendFDFByMail(ZilDoc fdf, const std::string& attachmentName, const ReviewMail& mail,
                   MailSent done) {
  // Both checks come before the file is written, so a host that cannot send leaves nothing to
  // remove.
  if (!CanSend()) RaiseHostError(kErrGeneral, "no mail program is installed");
  if (done && !CanSendInBackground())
    RaiseHostError(kErrGeneral, "this program cannot send mail in the background");
  CHostPath path;
  const bool inFolder = !attachmentName.empty();
  if (inFolder) {
    const CHostText name(attachmentName.c_str(), attachmentName.size(), kUnicodeUTF8);
    path = MakeTempFilePathInNewFolder(name.get());
    if (!path.HasPath()) RaiseHostError(kErrGeneral, "no temporary folder for the attachment");
  }
  // When the write fails the assignment does not happen: a path in a new folder is still held, so
  // its folder is removed below, while an unnamed one stays empty and WriteFDFFile has removed its
  // own file.
  std::int32_t code = CatchHostError([&] { path = WriteFDFFile(fdf, path); });
  if (code == 0) {
    // The cabinet ends with this block, before the attachment is deleted, in the background case
    // too; the host may not use it after the call has returned.
    const StMailCabinet cabinet(mail);
    code = CatchHostError([&] {
      gHost.sxExtra->CabinetPutPath(cabinet.get(), "attachment", path.fileSys(), path.path());
      if (!done) return gHost.sendMail->SendMail(cabinet.get());
      SendCabinetInBackground(cabinet.get(), std::move(done));
    });
  }
  // The reason is read before the clean-up, whose frames forget it.
  const std::string why = code != 0 ? HostErrorText(code) : std::string();
  // The mail read the attachment before it returned: the file goes now.
  if (inFolder) {
    WarnOfHostError("remove the mail's attachment", "",
                    [&] { RemoveTempFileAndFolder(path.fileSys(), path.TakePath()); });
  } else if (path.HasPath()) {
    RemoveQuietly(path);
  }
  if (code != 0) RaiseHostError(code, why);
}

void SendReviewMail(const ReviewMail& mail) {
  if (!CanSend()) RaiseHostError(kErrGeneral, "no mail program is installed");
  const StMailCabinet cabinet(mail);
  gHost.sendMail->SendMail(cabinet.get());
}

// `done` must hold a function: unlike SendFDFByMail, this one does not fall back to the waiting
// send, and an empty one would fail when the host calls back.
void SendReviewMail(const ReviewMail& mail, MailSent done) {
  if (!CanSendInBackground())
    RaiseHostError(kErrGeneral, "this program cannot send mail in the background");
  const StMailCabinet cabinet(mail);
  SendCabinetInBackground(cabinet.get(), std::move(done));
}

std::string MailClientName() {
  if (!IsPresent(gHost.sendMail) || gHost.sendMail->ClientName == nullptr) return {};
  // Filled with zeros, so that a failed call, which is just logged, leaves an empty name.
  char name[kClientNameSize] = {};
  // A host that cannot tell leaves the name unknown.
  WarnOfHostError("ask for the name of the mail program", "",
                  [&] { gHost.sendMail->ClientName(name, sizeof name); });
  return name;
}

bool IsOutlookMailClient() {
  const std::string name = MailClientName();
  // The search minds upper and lower case. An empty name holds neither word and answers false.
  return name.find("Outlook") != std::string::npos && name.find("Express") == std::string::npos;
}

}  // namespace vidadi
