// A received review sent back to the one who sent it: the document (a copy
// of it as it stands, under its own name) attached to a mail to "from".
#include <filesystem>
#include <string>

#include "core/files/private_temp_folder.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "send_mail_table.h"
#include "verd_files.h"

namespace vidadi {

namespace {

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

/// The template with "%docname%" filled in, as a host text.
CHostText Filled(const CHostText& templateText, const std::string& docName) {
  CHostText text(templateText);
  text.ReplacePlaceholder("%docname%", ReviewText(docName));
  return text;
}

}  // namespace

bool CWorkflowInfo::SendToInitiator(const CHostText& subject, const CHostText& message) {
  const std::optional<std::string> from =
      GetDirection() != 0 ? GetString("from") : std::optional<std::string>();
  if (!from || from->empty()) return false;
  if (!IsPresent(gHost.sendMail)) RaiseHostError(kErrMailNotSent, "no mail program is installed");

  // The open document goes as it stands now, saved as a copy under its own
  // name; else the file the record knows.
  std::optional<StPrivateTempFolder> folder;
  std::filesystem::path file;
  if (doc_ != nullptr) {
    std::string name = std::filesystem::path(LocalPath()).filename().string();
    if (name.empty()) name = GetDocName();
    if (name.empty()) name = "review.pdf";
    folder.emplace("vidadi-return-");
    file = folder->path() / name;
    const std::string path = file.string();
    const PDDocSaveParams params{sizeof(PDDocSaveParams), kPDSaveCopy, path.c_str()};
    gHost.pdModel->SaveDocWithParams(doc_, &params);
  } else {
    file = LocalPath();
    std::error_code error;
    if (file.empty() || !std::filesystem::exists(file, error))
      RaiseHostError(kFileErrorBase + kFileErrNotFound, "the document's file is gone");
  }

  const std::string docName = GetDocName();
  const SXCabinet mail = Sx().NewCabinet();
  const std::int32_t code = CatchHostError([&] {
    Sx().CabinetPutString(mail, "to", from->c_str());
    Sx().CabinetPutText(mail, "subject", Sx().DuplicateText(Filled(subject, docName).get()));
    Sx().CabinetPutText(mail, "message", Sx().DuplicateText(Filled(message, docName).get()));
    Sx().CabinetPutBool(mail, "silent", false);
    Sx().CabinetPutBool(mail, "report", true);
    const SXPath path = gHost.support->MakePath(nullptr, gHost.core->InternAtom("POSIXPath"),
                                                file.c_str(), nullptr);
    Sx().CabinetPutPath(mail, "attachment", nullptr, path);
    gHost.support->ReleasePath(nullptr, path);
    gHost.sendMail->SendMail(mail);
  });
  Sx().DestroyCabinet(mail);
  if (code == kErrMailCancelled) return false;
  Reraise(code);
  return true;
}

}  // namespace vidadi
