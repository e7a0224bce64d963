/*
 * Sends a mail by one of two ways: to the desktop's mail client when the settings name no server,
 * otherwise over SMTP. The public entry points turn their input into a MailMessage and meet in the
 * four-argument SendMailMessage, which runs the will-send procedures, the compose window, the
 * preparation and the transfer in that order. With a completion given, the transfer runs in the
 * background on data gathered beforehand; without one, the call blocks until it is over. The
 * procedures sit in one static list without a lock, so it belongs to one thread.
 */
#include "host/mail/mail_sending.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "host/mail/background_mail.h"
#include "host/mail/desktop_mail_client.h"
#include "host/mail/mail_compose_dialog.h"
#include "host/mail/mail_password.h"
#include "host/mail/mail_settings.h"
#include "host/mail/mime_message.h"
#include "host/mail/smtp_sender.h"
#include "host/runtime/alerts/alert_ops.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/cabinet/cabinet_paths.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/files/served_path.h"
#include "host/runtime/identity/user_identity.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "host/runtime/text/unicode_formats.h"

namespace verdant {

namespace {

// Both kinds share one list in order of registration, told apart by beforeSending. A procedure
// added twice is called twice.
struct Procedure {
  SendMailProc proc;
  void* clientData;
  bool beforeSending;
};

std::vector<Procedure>& Procedures() {
  static std::vector<Procedure> procedures;
  return procedures;
}

/// Calls the did-send procedures when the mail is over, whatever became of it.
void CallDidSendProcs();

/// Calls the did-send procedures when the mail is over, whatever became of
/// it, unless the mail goes on in the background (Keep), whose ending calls
/// them.
class DidSendScope {
 public:
  DidSendScope() = default;
  // Runs on a normal return and while an exception unwinds alike, so a cancelled or failed mail
  // also reaches the did-send procedures.
  ~DidSendScope() {
    if (!kept_) CallDidSendProcs();
  }
  DidSendScope(const DidSendScope&) = delete;
  DidSendScope& operator=(const DidSendScope&) = delete;
  void Keep() { kept_ = true; }

 private:
  bool kept_ = false;
};

/// A cabinet entry as UTF-8: a C text or a host text; "" when missing.
std::string CabinetText(SXCabinet cabinet, const char* key) {
  // The entry is tried as a C text first; only when that gives null is it read as a host text,
  // which has to be destroyed after the conversion.
  if (const char* bytes = cabinet_ops::GetString(cabinet, key)) return bytes;
  const SXText text = cabinet_ops::GetText(cabinet, key);
  if (text == nullptr) return {};
  std::string utf8 =
      EncodeUnicodeTerminated(TextOf(text, "SendMail.SendMail").units, UnicodeFormat::kUTF8);
  host_texts::DestroyText(text);
  // The encoder ends its result with a NUL, which a std::string would keep as a character of the
  // text.
  if (!utf8.empty() && utf8.back() == '\0') utf8.pop_back();
  return utf8;
}

std::string ReadAttachment(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  if (in) bytes << in.rdbuf();
  if (!in || in.bad())
    RaiseError(kErrMailNotSent, "the mail was not sent: its attachment " + file.string() +
                                    " cannot be read: " + std::strerror(errno));
  return bytes.str();
}

/// The From address: the settings', else the identity's, else the account when it is one.
std::string SenderAddress(const MailSettings& settings) {
  if (!settings.sender.empty()) return settings.sender;
  std::string email;
  try {
    // A missing identity raises, which here only means going on to the account.
    email = IdentityFieldValue(static_cast<std::int32_t>(IdentityField::kEmail));
  } catch (const HostError&) {
    email.clear();  // no identity to ask: the account may still say it
  }
  if (!email.empty()) return email;
  // Many accounts are plain login names; only one with an "@" can serve as an address.
  if (settings.account.find('@') != std::string::npos) return settings.account;
  RaiseError(kErrMailNotSent,
             "the mail was not sent: there is no sender address (set the e-mail address of your "
             "identity, or the sender in the Mail preferences)");
}

/// A message ready for the server: everything the transfer needs, read on
/// the main thread.
struct ServerMail {
  MailSettings settings;
  std::string password;
  std::string from;
  std::vector<std::string> recipients;
  std::string mime;
  ServerMail() = default;
  ServerMail(const ServerMail&) = delete;
  ServerMail& operator=(const ServerMail&) = delete;
  // Wipes the password however the mail ends, also when PrepareForServer raises halfway. Copying
  // is switched off so that the struct cannot multiply it.
  ~ServerMail() { WipeSecret(password); }
};

std::unique_ptr<ServerMail> PrepareForServer(const MailMessage& message,
                                             const MailSettings& settings) {
  auto mail = std::make_unique<ServerMail>();
  mail->settings = settings;
  std::vector<std::string>& recipients = mail->recipients;
  // An entry such as "<>" gives an empty address, which still counts here; the check of the lists
  // below is what refuses it.
  recipients = Recipients(message);
  if (recipients.empty())
    RaiseError(kErrBadParameter, "the mail was not sent: it has no recipient");
  for (const std::string* list : {&message.to, &message.cc, &message.bcc})
    if (const std::string why = WhyBadAddressList(*list); !why.empty())
      RaiseError(kErrBadParameter, "the mail was not sent: " + why);
  MimeParts parts;
  parts.from = SenderAddress(settings);
  if (const std::string why = WhyNoAddress(parts.from); !why.empty())
    RaiseError(kErrMailNotSent, "the mail was not sent: the sender address is wrong: " + why);
  if (!message.attachment.empty()) parts.attachmentBytes = ReadAttachment(message.attachment);
  std::string& password = mail->password;
  // No account means no login: the password stays empty and the Secret Service is not asked.
  if (!settings.account.empty()) {
    std::optional<std::string> stored = FindMailPassword(settings.server, settings.account);
    if (!stored)
      RaiseError(kErrMailNotSent, "the mail was not sent to " + ServerAddress(settings) +
                                      ": no password for " + settings.account +
                                      " is kept in the Secret Service (set it in the Mail "
                                      "preferences)");
    password = std::move(*stored);
  }
  mail->from = parts.from;
  mail->mime = ComposeMime(message, parts);
  return mail;
}

void SendThroughServer(const MailMessage& message, const MailSettings& settings) {
  const std::unique_ptr<ServerMail> mail = PrepareForServer(message, settings);
  SendOverSmtp(mail->settings, mail->password, mail->from, mail->recipients, mail->mime);
}

void CallDidSendProcs() {
  // The list is read anew when the mail ends, so a procedure added while a background transfer ran
  // is called too.
  const std::vector<Procedure> listed = Procedures();  // a procedure may remove itself
  for (const Procedure& entry : listed)
    if (!entry.beforeSending) entry.proc();
}

void Report(const std::string& why) {
  AlertRequest request;
  request.title = "Mail";
  request.message = why;
  // The reasons are written to follow other words, so "the mail was not sent" becomes "The mail
  // was not sent". Only a to z is touched; a first byte of a UTF-8 sequence stays.
  if (!request.message.empty() && request.message[0] >= 'a' && request.message[0] <= 'z')
    request.message[0] = static_cast<char>(request.message[0] - 'a' + 'A');  // a sentence here
  request.iconType = kVerdAlertStop;
  request.buttons = {{1, "OK"}};
  try {
    PresentAlert(request, "SendMail");
  } catch (const HostError&) {
    std::fprintf(stderr, "%s\n", why.c_str());  // nothing shows alerts: the line says it
  }
}

}  // namespace

void AddWillSendProc(SendMailProc proc, void* clientData) {
  if (proc == nullptr) RaiseError(kErrBadParameter, "SendMail.AddWillSendProc: no procedure");
  Procedures().push_back({proc, clientData, true});
}

void AddDidSendProc(SendMailProc proc, void* clientData) {
  if (proc == nullptr) RaiseError(kErrBadParameter, "SendMail.AddDidSendProc: no procedure");
  Procedures().push_back({proc, clientData, false});
}

void RemoveMailProc(SendMailProc proc) {
  // Drops every entry with this procedure, will-send and did-send alike.
  std::erase_if(Procedures(), [proc](const Procedure& entry) { return entry.proc == proc; });
}

void SendMailMessage(MailMessage message, bool interactive, bool report) {
  SendMailMessage(std::move(message), interactive, report, nullptr);
}

// A failure before the background work starts is raised and done is not called; after the start,
// the outcome goes to done alone. Callers with a completion have to handle both.
void SendMailMessage(MailMessage message, bool interactive, bool report, MailDone done) {
  const std::vector<Procedure> listed = Procedures();
  // Declared outside the try block, so in a blocking send the failure is reported first and the
  // did-send procedures run after it.
  DidSendScope after;
  // For a mail that is already handed over: the work does nothing but return its reason, so done
  // is not called from inside this function. It needs a done that is set.
  const auto finishLater = [&](const std::string& why) {
    // The ending comes in a later turn, as a transfer's would.
    after.Keep();
    background_mail::Start([why] { return why; },
                           [done](const std::string& ended) {
                             CallDidSendProcs();
                             done(ended.empty() ? 0 : kErrMailNotSent, ended);
                           });
  };
  try {
    // The first procedure that answers false ends the mail; those after it are not asked. The loop
    // runs over a copy, so a procedure may change the list meanwhile.
    for (const Procedure& entry : listed)
      if (entry.beforeSending && !entry.proc())
        RaiseError(kErrMailCancelled, "the mail was not sent: a plug-in held it back");
    const MailSettings settings = ReadMailSettings();
    if (settings.server.empty()) {
      // The client shows the message itself, for the user to send.
      HandToDesktopMailClient(message);
      // Without a completion nothing is kept back, and the did-send procedures run as this
      // function returns.
      if (done) finishLater("");
      return;
    }
    if (interactive) {
      // The bytes are thrown away: this only tests the file, and PrepareForServer reads it again
      // after the window closes, so the file has to stay until then.
      if (!message.attachment.empty()) ReadAttachment(message.attachment);  // fail before asking
      if (!EditMailBeforeSending(message))
        RaiseError(kErrMailCancelled, "the mail was not sent: it was cancelled");
    }
    if (!done) return SendThroughServer(message, settings);
    // Everything of the host's is read here; the thread only talks to the server.
    std::shared_ptr<ServerMail> mail = PrepareForServer(message, settings);
    // Comes after the preparation: had that raised, the did-send procedures would still run as
    // this function is left. From here on the completion below calls them.
    after.Keep();
    // The work shares ownership of the mail, which keeps the password and text alive after this
    // function has returned. An empty reason means success and reaches done as code 0.
    background_mail::Start(
        [mail] {
          return TransferOverSmtp(mail->settings, mail->password, mail->from, mail->recipients,
                                  mail->mime);
        },
        [done, report](const std::string& why) {
          // The order differs from a blocking send: the procedures come first, then the alert, and
          // done last.
          CallDidSendProcs();
          if (report && !why.empty()) Report(why);
          done(why.empty() ? 0 : kErrMailNotSent, why);
        });
  } catch (const HostError& error) {
    // A cancelled mail shows no alert, as the user or a plug-in chose it; the caller still gets
    // the error.
    if (report && error.code() != kErrMailCancelled) Report(error.detail());
    throw;
  } catch (...) {
    // For exceptions other than HostError, whose code and text are asked for separately.
    if (report && CurrentErrorCode() != kErrMailCancelled) Report(CurrentErrorDetail());
    throw;
  }
}

namespace {

MailMessage MessageOfCabinet(SXCabinet mail) {
  MailMessage message;
  message.to = CabinetText(mail, "to");
  message.cc = CabinetText(mail, "cc");
  message.bcc = CabinetText(mail, "bcc");
  message.subject = CabinetText(mail, "subject");
  message.body = CabinetText(mail, "message");
  SXFileSys fileSys = nullptr;
  // A null path means no attachment. Otherwise the file system is checked before the path is read
  // as one of its own.
  if (const SXPath path = cabinet_ops::GetPath(mail, "attachment", &fileSys)) {
    CheckFileSystem(fileSys);
    message.attachment = PathOf(path);
    // The recipient sees only the last part of the path: a file docs/report.pdf goes as
    // report.pdf.
    message.attachmentName = message.attachment.filename().string();
  }
  return message;
}

}  // namespace

void SendMailOfCabinet(SXCabinet mail) {
  // A cabinet without these entries gives an interactive send whose failures are raised but not
  // shown.
  const bool silent = cabinet_ops::GetBool(mail, "silent", false);
  const bool report = cabinet_ops::GetBool(mail, "report", false);
  SendMailMessage(MessageOfCabinet(mail), !silent, report);
}

void SendMailOfCabinetInBackground(SXCabinet mail, SendMailDoneProc done, void* clientData) {
  if (done == nullptr) RaiseError(kErrBadParameter, "SendMail.SendMailInBackground: no completion");
  const bool silent = cabinet_ops::GetBool(mail, "silent", false);
  const bool report = cabinet_ops::GetBool(mail, "report", false);
  SendMailMessage(MessageOfCabinet(mail), !silent, report,
                  [done, clientData](std::int32_t error, const std::string& detail) {
                    done(error, detail.c_str(), clientData);
                  });
}

void SendFileByMail(void*, bool interactive, const char* to, const char* cc, const char* bcc,
                    const char* subject, const char* body, SXFileSys fileSys, SXPath file) {
  CheckFileSystem(fileSys);
  MailMessage message;
  // Null stands for an empty field; building a std::string from it would be undefined.
  const auto text = [](const char* value) { return value != nullptr ? std::string(value) : ""; };
  message.to = text(to);
  message.cc = text(cc);
  message.bcc = text(bcc);
  message.subject = text(subject);
  message.body = text(body);
  if (file != nullptr) {
    message.attachment = PathOf(file);
    message.attachmentName = message.attachment.filename().string();
  }
  // Failures are shown to the user here as well as raised.
  SendMailMessage(std::move(message), interactive, true);
}

void MailClientName(char* buffer, std::size_t size) {
  // A size of 0 has to be refused, since size - 1 below would wrap round to a huge length.
  if (buffer == nullptr || size == 0)
    RaiseError(kErrBadParameter, "SendMail.ClientName: no buffer");
  const MailSettings settings = ReadMailSettings();
  const std::string name =
      !settings.clientName.empty() ? settings.clientName : DesktopMailClientName();
  // A longer name is cut to leave room for the NUL: with a size of 8, "Mail Client" gives 7 bytes,
  // "Mail Cl", and the NUL at index 7.
  const std::size_t length = std::min(name.size(), size - 1);
  std::memcpy(buffer, name.data(), length);
  buffer[length] = '\0';
}

}  // namespace verdant
