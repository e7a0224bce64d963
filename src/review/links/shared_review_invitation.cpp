#include "review/links/shared_review_invitation.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "core/files/private_temp_folder.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "review/workflow/utf8_texts.h"
#include "review/workflow/workflow_info.h"
#include "send_mail_table.h"
#include "string_ids.h"
#include "verd_files.h"

namespace vidadi {

namespace {

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

using Values = std::vector<std::pair<std::string, std::string>>;

/// Each placeholder replaced by its value in one pass, so that a value is
/// never read again as a placeholder.
std::string Fill(const std::string& text, const Values& values) {
  std::string filled;
  for (std::size_t at = 0; at < text.size();) {
    const auto found = std::find_if(values.begin(), values.end(), [&](const auto& value) {
      return text.compare(at, value.first.size(), value.first) == 0;
    });
    if (found == values.end()) {
      filled += text[at++];
      continue;
    }
    filled += found->second;
    at += found->first.size();
  }
  return filled;
}

std::string Text(StringId id) { return ReviewUtf8(CHostText(id)); }

/// A plain file name for the copy: the review's name without folders.
std::string CopyName(const std::string& reviewName) {
  std::string name = std::filesystem::path(reviewName).filename().string();
  if (name.empty() || name == "." || name == "..") name = "review.pdf";
  if (std::filesystem::path(name).extension() != ".pdf") name += ".pdf";
  return name;
}

}  // namespace

SharedInvitationText MakeSharedInvitationText(const std::string& reviewName,
                                              const std::string& server, const std::string& link,
                                              bool attached) {
  Values values{{"%review_name%", reviewName},
                {"%server_name%", server},
                {"%deadline_msg%", ""},
                {"%client_requirement_msg%", ""},
                {"%get_lumen_text%", ""}};
  if (!attached) values.emplace_back("%review_url%", link);
  SharedInvitationText mail;
  mail.subject = Fill(Text(IDS_SHARED_REVIEW_PREVIEW_INVITE_SUBJ), {{"%docname%", reviewName}});
  mail.message = Fill(Text(attached ? IDS_SHARED_REVIEW_PREVIEW_INVITE_ATTACHED_EMAIL
                                    : IDS_SHARED_REVIEW_PREVIEW_INVITE_LINK_EMAIL),
                      values);
  return mail;
}

bool SendSharedReviewInvitation(CWorkflowInfo& record) {
  if (!IsPresent(gHost.sendMail)) RaiseHostError(kErrMailNotSent, "no mail program is installed");
  const std::string reviewName = record.GetDocName();
  std::optional<StPrivateTempFolder> folder;
  std::filesystem::path file;
  if (record.doc() != nullptr) {
    folder.emplace("vidadi-invite-");
    file = folder->path() / CopyName(reviewName);
    const std::string path = file.string();
    const PDDocSaveParams params{sizeof(PDDocSaveParams), kPDSaveCopy, path.c_str()};
    gHost.pdModel->SaveDocWithParams(record.doc(), &params);
  } else if (const std::string local = record.LocalPath(); !local.empty()) {
    std::error_code error;
    if (std::filesystem::is_regular_file(local, error)) file = local;
  }
  const std::string link = record.GetString("remoteURL").value_or("");
  if (file.empty() && link.empty()) return false;

  // A review kept in a plain folder has no server to name.
  std::string server = record.GetString("commentServer").value_or("");
  if (server.empty()) server = Text(IDS_SHARED_REVIEW_INVITE_NO_SERVER);
  const SharedInvitationText text =
      MakeSharedInvitationText(reviewName, server, link, !file.empty());
  const SXCabinet mail = Sx().NewCabinet();
  const std::int32_t code = CatchHostError([&] {
    Sx().CabinetPutText(mail, "subject", Sx().DuplicateText(ReviewText(text.subject).get()));
    Sx().CabinetPutText(mail, "message", Sx().DuplicateText(ReviewText(text.message).get()));
    Sx().CabinetPutBool(mail, "silent", false);
    Sx().CabinetPutBool(mail, "report", true);
    if (!file.empty()) {
      const SXPath path = gHost.support->MakePath(nullptr, gHost.core->InternAtom("POSIXPath"),
                                                  file.c_str(), nullptr);
      Sx().CabinetPutPath(mail, "attachment", nullptr, path);
      gHost.support->ReleasePath(nullptr, path);
    }
    gHost.sendMail->SendMail(mail);
  });
  Sx().DestroyCabinet(mail);
  if (code == kErrMailCancelled) return false;
  Reraise(code);
  return true;
}

}  // namespace vidadi
