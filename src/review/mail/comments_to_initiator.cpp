/*
 * Exports the user's own comments into an FDF, writes the document's name and identifiers into it
 * and mails it to the address in the record's "from". Both public send functions go through
 * MailComments, which exports, names, mails and closes the FDF in that order. The background one
 * adds a callback that later dates the record and tells the user, or logs the failure. The
 * attachment's name joins the document's name with a reviewer name read from the host's identity.
 * A separate counter, raised by scope objects, says whether the program's own send is running.
 */
#include "review/mail/comments_to_initiator.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "review/fdf/fdf_comment_export.h"
#include "review/mail/mail_package.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "core/warnings/warning_channel.h"
#include "review/workflow/utf8_texts.h"
#include "string_ids.h"
#include "ui/alerts/alert_builder.h"
#include "verd_alert.h"

namespace vidadi {

namespace {

std::string Text(StringId id) { return ReviewUtf8(CHostText(id)); }

// The search goes on behind the inserted text, so a file that is itself called "%docname%.pdf" is
// put in once and not expanded again. `from` must not be empty: an empty one matches at every
// position and the loop would not end.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

/// The FDF's /F and /ID: the document's file name and its identifier, by
/// which the initiator's program finds the review's document.
void NameDocument(ZilDoc fdf, PDDoc doc, const std::string& fileName) {
  const ZilTable& zil = *gHost.zil.table;
  const SXAtom fdfKey = gHost.core->InternAtom("FDF");
  ZilObj dict = zil.DictGet(zil.DocRoot(fdf), fdfKey);
  if (zil.ObjectType(dict) != kZilDict) {
    zil.DictPut(zil.DocRoot(fdf), fdfKey, zil.NewDict(fdf, false, 4));
    dict = zil.DictGet(zil.DocRoot(fdf), fdfKey);
  }
  zil.DictPut(dict, gHost.core->InternAtom("F"),
              zil.NewString(fdf, false, fileName.data(), fileName.size()));
  const DocIdentifiers ids = IdentifiersOfDoc(doc);
  // The order matters: FindInfoForFDF takes element 0 as the permanent identifier when the
  // comments come back.
  const ZilObj id = zil.NewArray(fdf, false, 2);
  zil.ArrayPut(id, 0, zil.NewString(fdf, false, ids.permanent.data(), ids.permanent.size()));
  zil.ArrayPut(id, 1, zil.NewString(fdf, false, ids.instance.data(), ids.instance.size()));
  zil.DictPut(dict, gHost.core->InternAtom("ID"), id);
}

}  // namespace

std::string CommentsAttachmentName(const std::string& fileName, const std::string& reviewer) {
  std::string lower = fileName;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // The lower-case copy serves the suffix test alone, so the stem keeps its case: "Plan.PDF" from
  // "ann/b" becomes "Plan_ann_b.fdf". A file called just ".pdf" leaves an empty stem and gets
  // "comments".
  std::string stem = lower.ends_with(".pdf") ? fileName.substr(0, fileName.size() - 4) : fileName;
  if (stem.empty()) stem = "comments";
  std::string tag;
  for (const char c : reviewer) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are parts of UTF-8 sequences; replacing them one by one would break the
    // characters of names outside ASCII.
    const bool kept = byte >= 0x80 || std::isalnum(byte) || c == '.' || c == '-' || c == '_' ||
                      c == ' ' || c == '@';
    tag += kept ? c : '_';
  }
  // No name of dots only, and none that starts with one (a hidden file).
  while (!tag.empty() && (tag.front() == '.' || tag.front() == ' ')) tag.erase(tag.begin());
  while (!tag.empty() && tag.back() == ' ') tag.pop_back();
  return tag.empty() ? stem + ".fdf" : stem + "_" + tag + ".fdf";
}

std::string ReviewerFileName() {
  const auto field = [](std::int32_t number) {
    CHostText value;
    value.EnsureText();
    // An identity the host cannot read has no such field.
    Guarded(0, WarnOnError("read the user's identity for the returned comments", ""), [&] {
      gHost.verdView->GetIdentityField(number, value.get());
      return 0;
    });
    return ReviewUtf8(value);
  };
  constexpr std::int32_t kNameField = 1, kEmailField = 3;
  // The address first: the name may be only the login the host filled in.
  const std::string email = field(kEmailField);
  // "ann@host" gives "ann". An address without "@", or with nothing before it, falls through to
  // the name.
  if (const std::size_t at = email.find('@'); at != std::string::npos && at > 0)
    return email.substr(0, at);
  if (std::string name = field(kNameField); !name.empty()) return name;
  const char* login = std::getenv("USER");
  // With no login either the answer is empty, and CommentsAttachmentName then leaves out the "_"
  // part.
  return login != nullptr ? login : "";
}

namespace {

// A count and not a flag, so that an inner StOwnCommentsSend that ends does not switch off the
// outer one.
int gOwnSends = 0;

/// The mail of SendCommentsToInitiator; with `done`, in the background.
void MailComments(CWorkflowInfo& record, PDDoc doc, bool interactive, MailSent done) {
  const std::string from = record.GetString("from").value_or("");
  if (from.empty() || doc == nullptr)
    RaiseHostError(kErrGeneral, "the review names no initiator, or there is no document");
  FdfExportOptions options;
  options.ownOnly = true;
  std::int32_t status = 0;
  const ZilDoc fdf = ExportCommentsToFDF(doc, nullptr, options, status);
  // A failed export reports its host code negated in `status`; without a negative status the
  // general error stands in.
  if (fdf == nullptr) RaiseAnsweredError(status < 0 ? -status : kErrGeneral);
  const std::string url = DocFileURL(doc).value_or("");
  // Without a "/" rfind gives npos, and npos + 1 wraps to 0: the whole text is the name. An empty
  // URL gives an empty name.
  const std::string fileName = url.substr(url.rfind('/') + 1);
  // Errors are held back here so that the FDF is closed whether or not the mail went. It can be
  // closed even for a background mail, since SendFDFByMail has written it to a file by the time it
  // returns.
  std::int32_t code = CatchHostError([&] {
    NameDocument(fdf, doc, fileName);
    ReviewMail mail;
    mail.to = from;
    mail.subject = Replace(Text(IDS_RETURN_TO_INITIATOR_SUBJECT), "%docname%", fileName);
    mail.message = Replace(Text(IDS_RETURN_TO_INITIATOR_MESSAGE), "%docname%", fileName);
    mail.interactive = interactive;
    SendFDFByMail(fdf, CommentsAttachmentName(fileName, ReviewerFileName()), mail, std::move(done));
  });
  // The reason is read before the clean-up, whose frame forgets it.
  const std::string why = code != 0 ? HostErrorText(code) : std::string();
  WarnOfHostError("close the returned comments' FDF", "", [&] { gHost.zil->CloseDoc(fdf); });
  if (code != 0) RaiseHostError(code, why);
}

/// A sent mail's ending: the date, and a word to the user; or the failure
/// in the log (the host's report told the user).
void CommentsMailEnded(const std::string& reviewID, const std::string& to,
                       const std::string& fileName, std::int32_t code, const std::string& why) {
  if (code != 0) {
    Warn({"send the comments back to the review's initiator", to, why});
    return;
  }
  // The record is looked up again by its ID because it may have gone while the mail was under way.
  // Without it no date is kept, but the user still gets the message.
  if (CWorkflowInfo* record = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(reviewID)) {
    DateTimeRec now{};
    gHost.coreTool->CurrentDate(&now);
    record->SetDate("respondedDate", now);
  }
  CHostText message(IDS_COMMENTS_SENT_TO_INITIATOR);
  message.ReplacePlaceholder("{doc}", ReviewText(fileName));
  message.ReplacePlaceholder("{to}", ReviewText(to));
  AlertBuilder alert;
  alert.SetIconType(kVerdAlertNote);
  alert.SetMessage(message.get(), false);
  alert.AddButton(1);
  // The mail went: a word that cannot be shown takes nothing from it.
  if (alert.Show(nullptr) == 0) Warn({"say the comments were sent", to, "no alert could be shown"});
}

}  // namespace

StOwnCommentsSend::StOwnCommentsSend() { ++gOwnSends; }
StOwnCommentsSend::~StOwnCommentsSend() { --gOwnSends; }
bool IsOwnCommentsSend() { return gOwnSends > 0; }

void SendCommentsToInitiator(CWorkflowInfo& record, PDDoc doc, bool interactive) {
  MailComments(record, doc, interactive, nullptr);
}

void SendCommentsToInitiatorInBackground(CWorkflowInfo& record, PDDoc doc) {
  const std::string url = DocFileURL(doc).value_or("");
  // The callback runs after this function has returned, so it holds its own texts and no reference
  // to the record or the document.
  MailComments(
      record, doc, true,
      [id = record.GetIDString(), to = record.GetString("from").value_or(""),
       fileName = url.substr(url.rfind('/') + 1)](std::int32_t code, const std::string& why) {
        CommentsMailEnded(id, to, fileName, code, why);
      });
}

}  // namespace vidadi
