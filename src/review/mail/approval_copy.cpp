#include "review/mail/approval_copy.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "review/offline/review_scripts.h"
#include "review/workflow/doc_identifiers.h"
#include "review/workflow/utf8_texts.h"

#include "core/files/private_temp_folder.h"
#include "core/host/cached_atom.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "send_mail_table.h"
#include "verd_files.h"
#include "zil_table.h"

namespace vidadi {

namespace {

const SXExtraTable& Sx() { return *gHost.sxExtra.table; }

void SaveCopy(PDDoc doc, const ApprovalCopyMail& mail, const std::string& path) {
  // The document's own review scripts stay out of the copy; the copy gets
  // the one script it is sent with.
  const StReviewScriptsSetAside aside(doc);
  if (!aside.ok())
    RaiseHostError(kErrGeneral, "the document's own review scripts could not be set aside");
  std::optional<StDocScriptAdded> added;
  if (!mail.script.empty()) added.emplace(doc, mail.scriptName, mail.script);
  const PDDocSaveParams params{sizeof(PDDocSaveParams), kPDSaveCopy, path.c_str()};
  gHost.pdModel->SaveDocWithParams(doc, &params);
}

void Send(const ApprovalCopyMail& mail, const std::filesystem::path& file) {
  const SXCabinet cabinet = Sx().NewCabinet();
  const std::int32_t code = CatchHostError([&] {
    Sx().CabinetPutString(cabinet, "to", mail.to.c_str());
    if (!mail.cc.empty()) Sx().CabinetPutString(cabinet, "cc", mail.cc.c_str());
    if (!mail.bcc.empty()) Sx().CabinetPutString(cabinet, "bcc", mail.bcc.c_str());
    if (!mail.subject.empty())
      Sx().CabinetPutText(cabinet, "subject", Sx().DuplicateText(ReviewText(mail.subject).get()));
    if (!mail.message.empty())
      Sx().CabinetPutText(cabinet, "message", Sx().DuplicateText(ReviewText(mail.message).get()));
    Sx().CabinetPutBool(cabinet, "silent", !mail.interactive);
    // Not reported here: the approval tells the user once, saying what it was doing.
    Sx().CabinetPutBool(cabinet, "report", false);
    const SXPath path = gHost.support->MakePath(nullptr, gHost.core->InternAtom("POSIXPath"),
                                                file.c_str(), nullptr);
    Sx().CabinetPutPath(cabinet, "attachment", nullptr, path);
    gHost.support->ReleasePath(nullptr, path);
    gHost.sendMail->SendMail(cabinet);
  });
  // The reason is read before the clean-up, which may clear the host's.
  const std::string why = code != 0 ? HostErrorText(code) : std::string();
  Sx().DestroyCabinet(cabinet);
  if (code != 0) RaiseHostError(code, why);
}

/// A script string literal of UTF-8 text: quotes, backslashes and every
/// control character escaped, so that no text ends the literal.
std::string Literal(const std::string& text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || c == '<' || c == '>') {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string Trimmed(std::string text) {
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && space(text.front())) text.erase(text.begin());
  while (!text.empty() && space(text.back())) text.pop_back();
  return text;
}

}  // namespace

std::string CopyName(PDDoc doc) {
  const std::optional<std::string> path = PathOfFileURL(DocFileURL(doc).value_or(""));
  std::string name = path ? std::filesystem::path(*path).filename().string() : "";
  return name.empty() ? "approval.pdf" : name;
}

std::string ApprovalScript(const std::string& initiator, const std::string& invitees) {
  return "if (typeof Collab == \"object\" && !Collab.isApprovalWorkflow(this, true))\n"
         "  Collab.registerApproval({doc: this, initiator: " +
         Literal(initiator) + ", invitees: " + Literal(invitees) + ", ui: false});\n";
}

std::pair<std::string, std::string> SplitFirstAddress(const std::string& list) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : list + ";") {
    if (c == ';' || c == ',') {
      if (!Trimmed(part).empty()) parts.push_back(Trimmed(part));
      part.clear();
    } else {
      part += c;
    }
  }
  if (parts.empty()) return {};
  std::string rest;
  for (std::size_t i = 1; i < parts.size(); ++i) rest += (i > 1 ? "; " : "") + parts[i];
  return {parts.front(), rest};
}

void MailApprovalCopy(PDDoc doc, const ApprovalCopyMail& mail) {
  if (doc == nullptr || mail.to.empty())
    RaiseHostError(kErrBadParameter, "an approval needs a document and a recipient");
  if (!IsPresent(gHost.sendMail)) RaiseHostError(kErrMailNotSent, "no mail program is installed");
  const StPrivateTempFolder folder("vidadi-approval-");
  const std::filesystem::path file = folder.path() / CopyName(doc);
  SaveCopy(doc, mail, file.string());
  Send(mail, file);
}

}  // namespace vidadi
