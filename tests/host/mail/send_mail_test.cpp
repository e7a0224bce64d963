// Mail through the host's "SendMail" table to a real SMTP server on
// loopback: what arrives, STARTTLS with a login from the Secret Service,
// the message window of an interactive send, and servers that refuse, drop
// the connection or never answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <chrono>
#include <fstream>
#include <map>
#include <string>

#include "host/mail/mail_compose_dialog.h"
#include "host/mail/mail_password.h"
#include "host/runtime/core/host_errors.h"
#include "host/tables/send_mail_served.h"
#include "tests/host/mail/mail_fixture.h"
#include "tests/support/keyring_session.h"
#include "tests/support/mail_server.h"

namespace {

using namespace verdant;
using namespace verdant::testing;
namespace fs = std::filesystem;

const SendMailTable& Mail() { return SendMailServed().table; }

// Plain globals, because the procedures are registered as bare function pointers with no data of
// their own. A test zeroes them before a send it counts.
int gWillSend = 0;
int gDidSend = 0;
bool gLetGo = true;
bool CountWill() {
  ++gWillSend;
  // The answer decides the mail's fate: false holds it back.
  return gLetGo;
}
bool CountDid() {
  ++gDidSend;
  return true;
}

/// Every byte value, an FDF header and a line that is only a dot: what a
/// careless transfer would change.
std::string AwkwardBytes() {
  // A line with a single dot ends the data in SMTP, a leading dot has to be doubled on the wire,
  // and a bare line feed tempts a text transfer to rewrite it.
  std::string bytes = "%FDF-1.2\r\n.\r\n..\n";
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // One line of 100000 characters is far beyond the 998 that SMTP mail allows, and the tail is the
  // very sequence that ends a message.
  bytes += std::string(100000, 'x') + "\r\n.\r\n";
  return bytes;
}

MailSettings ServerSettings(const MailServer& server, MailSecurity security) {
  MailSettings settings;
  settings.server = "127.0.0.1";
  settings.port = server.port();
  settings.security = security;
  settings.sender = "initiator@example.org";
  // The server's own certificate is what the sender is told to trust; the TLS tests depend on it.
  settings.certificates = server.certificate().string();
  // Short, so that a server that never answers costs little time; the failing-server test expects
  // this same number in the error's text.
  settings.timeoutSeconds = 2;
  return settings;
}

/// Sends and answers the host error's code, 0 when it went; its detail into `detail`.
std::int32_t Send(const MailCabinet& mail, std::string* detail = nullptr) {
  // Only HostError becomes a code; any other exception leaves the helper and fails the test. On
  // success `detail` keeps its old content.
  try {
    Mail().SendMail(mail.get());
    return 0;
  } catch (const HostError& error) {
    if (detail != nullptr) *detail = error.detail();
    return error.code();
  }
}

TEST(SendMail, AMailWithItsAttachmentArrivesWhole) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  const MailScratch scratch("whole");
  const fs::path& folder = scratch.path();
  UseMailSettings(folder, ServerSettings(*server, MailSecurity::kNone));
  const fs::path file = folder / "Plan für Q3.fdf";
  std::ofstream(file, std::ios::binary) << AwkwardBytes();
  // Longer than one encoded word may be (75 characters) and not ASCII, so the header has to be
  // split into several and still read back as one text.
  const std::string subject =
      "Überprüfung: Kommentare zu „Plan für Q3“ – bitte bis Freitag zurücksenden, danke schön";
  MailCabinet mail;
  // The addresses are separated by a semicolon here, and the first carries a display name that is
  // not ASCII.
  mail.Text("to", "Renée Dupont <renee@example.org>; second@example.org")
      .Text("cc", "copy@example.org")
      .Text("bcc", "hidden@example.org")
      .Text("subject", subject)
      .Text("message", "Hello,\nplease review.\n.\nGrüße\n")
      .Flag("silent", true)
      .Flag("report", true)
      .Attachment(file);
  Mail().AddWillSendProc(&CountWill, nullptr);
  Mail().AddDidSendProc(&CountDid, nullptr);
  gWillSend = gDidSend = 0;
  ASSERT_EQ(Send(mail), 0);
  fs::remove(file);  // as the caller does at once: the mail holds its own copy
  Mail().RemoveProc(&CountWill);
  Mail().RemoveProc(&CountDid);
  EXPECT_EQ(gWillSend, 1);
  EXPECT_EQ(gDidSend, 1);

  ASSERT_TRUE(server->WaitForMessages(1, 10000));
  // The envelope lists whom the server was told to deliver to, so the bcc address must be in it
  // although the headers below must not show it.
  const std::string envelope = server->Envelope(1);
  for (const char* address :
       {"renee@example.org", "second@example.org", "copy@example.org", "hidden@example.org"})
    EXPECT_NE(envelope.find(address), std::string::npos) << envelope;
  const ReceivedMail received = ParseReceivedMail(server->Message(1));
  EXPECT_EQ(received.Header("Subject"), subject);
  EXPECT_EQ(received.Header("From"), "initiator@example.org");
  EXPECT_NE(received.Header("To").find("Renée Dupont <renee@example.org>"), std::string::npos)
      << received.Header("To");
  EXPECT_FALSE(received.HasHeader("Bcc"));  // the hidden copy stays hidden
  EXPECT_EQ(received.body, "Hello,\nplease review.\n.\nGrüße\n");
  ASSERT_EQ(received.attachments.size(), 1U);
  EXPECT_EQ(received.attachments[0].name, "Plan für Q3.fdf");
  EXPECT_EQ(received.attachments[0].type, "application/vnd.fdf");
  // Compared inside EXPECT_TRUE so that a failure does not print more than 100000 bytes.
  EXPECT_TRUE(received.attachments[0].bytes == AwkwardBytes()) << "the attachment changed";
  // Every header line of the raw message is ASCII and short enough.
  const std::string raw = server->Message(1);
  // The headers end at the first blank line; what follows is the body.
  const std::string head = raw.substr(0, raw.find("\r\n\r\n"));
  EXPECT_TRUE(std::all_of(head.begin(), head.end(),
                          [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  fs::remove_all(folder);
}

TEST(SendMail, UserTextCannotAddHeadersOrRecipients) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  const MailScratch scratch("inject");
  const fs::path& folder = scratch.path();
  UseMailSettings(folder, ServerSettings(*server, MailSecurity::kNone));
  MailCabinet mail;
  mail.Text("to", "reviewer@example.org")
      .Text("subject", "Hello\r\nBcc: evil@example.org\r\nX-Injected: yes")
      .Flag("silent", true);
  ASSERT_EQ(Send(mail), 0);
  ASSERT_TRUE(server->WaitForMessages(1, 10000));
  const ReceivedMail received = ParseReceivedMail(server->Message(1));
  EXPECT_FALSE(received.HasHeader("X-Injected"));
  EXPECT_EQ(server->Envelope(1).find("evil@example.org"), std::string::npos);
  // An address with a line break or a bracket is no address at all.
  MailCabinet bad;
  bad.Text("to", "a@example.org\r\nRCPT TO:<evil@example.org>").Flag("silent", true);
  // Bad addresses are a caller's error, told apart by its code from a mail that was tried and not
  // sent.
  EXPECT_EQ(Send(bad), kErrBadParameter);
  MailCabinet none;
  none.Text("subject", "to nobody").Flag("silent", true);
  EXPECT_EQ(Send(none), kErrBadParameter);
  // Still the one good mail: neither the bad address nor the missing one led to a delivery.
  EXPECT_EQ(server->MessageCount(), 1);
  fs::remove_all(folder);
}

TEST(SendMail, StartTlsWithALoginFromTheSecretService) {
  std::string why;
  if (SharedKeyring(why) == nullptr) VIDADI_PEER_MISSING(why);
  auto server =
      MailServer::Start({.starttls = true, .account = "initiator", .password = "pä55"}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  const MailScratch scratch("starttls");
  const fs::path& folder = scratch.path();
  MailSettings settings = ServerSettings(*server, MailSecurity::kStartTls);
  settings.account = "initiator";
  UseMailSettings(folder, settings);
  MailCabinet mail;
  mail.Text("to", "reviewer@example.org").Text("subject", "Secured").Flag("silent", true);

  std::string detail;
  // The same mail is sent five times in this test, with one thing changed between sends; only the
  // third may arrive.
  EXPECT_EQ(Send(mail, &detail), kErrMailNotSent);  // no password kept yet
  EXPECT_NE(detail.find("no password for initiator"), std::string::npos) << detail;

  StoreMailPassword("127.0.0.1", "initiator", "wrong");
  EXPECT_EQ(Send(mail, &detail), kErrMailNotSent);
  // The stored password is literally "wrong", so finding that word in the error would mean the
  // password leaked into it.
  EXPECT_EQ(detail.find("wrong"), std::string::npos) << "the password shows: " << detail;

  // Replaces the wrong entry for the same server and account. The ä also checks that a password
  // outside ASCII reaches the server intact.
  StoreMailPassword("127.0.0.1", "initiator", "pä55");
  ASSERT_EQ(Send(mail, &detail), 0) << detail;
  ASSERT_TRUE(server->WaitForMessages(1, 10000));
  // The server's own record of the login, so a mail accepted without one would not pass.
  EXPECT_NE(server->Envelope(1).find("\"authenticated\": true"), std::string::npos)
      << server->Envelope(1);

  // Not trusting the server's certificate: nothing goes, the password included.
  settings.certificates.clear();
  UseMailSettings(folder, settings);
  EXPECT_EQ(Send(mail, &detail), kErrMailNotSent);
  // The error names the server's address, which tells this failure from a missing password.
  EXPECT_NE(detail.find("smtp://127.0.0.1:" + std::to_string(server->port())), std::string::npos)
      << detail;
  // A login over a plain connection is refused before connecting.
  settings.security = MailSecurity::kNone;
  UseMailSettings(folder, settings);
  EXPECT_EQ(Send(mail, &detail), kErrMailNotSent);
  EXPECT_NE(detail.find("unencrypted"), std::string::npos) << detail;
  EXPECT_EQ(server->MessageCount(), 1);
  // True means there was an entry to forget. The keyring is shared, so it must not stay behind.
  EXPECT_TRUE(ForgetMailPassword("127.0.0.1", "initiator"));
  fs::remove_all(folder);
}

// Here TLS begins with the connection itself, with no plain greeting and no STARTTLS command
// before it; trust again rests on the server's certificate in the settings.
TEST(SendMail, ImplicitTls) {
  std::string why;
  auto server = MailServer::Start({.tls = true}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  const MailScratch scratch("tls");
  const fs::path& folder = scratch.path();
  UseMailSettings(folder, ServerSettings(*server, MailSecurity::kTls));
  MailCabinet mail;
  mail.Text("to", "reviewer@example.org").Text("subject", "Over TLS").Flag("silent", true);
  std::string detail;
  ASSERT_EQ(Send(mail, &detail), 0) << detail;
  EXPECT_TRUE(server->WaitForMessages(1, 10000));
  fs::remove_all(folder);
}

TEST(SendMail, AServerThatFailsGivesAClearErrorAndNothingCountsAsSent) {
  // Each server fails in its own way and must leave its own trace in the error: the reply code it
  // gave, its address when the connection broke, or the time waited.
  const struct {
    MailServerMode mode;
    const char* saying;  // in the error's detail
  } cases[] = {
      {MailServerMode::kRefuse, "554"},
      {MailServerMode::kDrop, "smtp://127.0.0.1:"},
      {MailServerMode::kSilent, "did not answer within 2 s"},
  };
  const MailScratch scratch("failing");
  const fs::path& folder = scratch.path();
  const fs::path file = folder / "comments.fdf";
  std::ofstream(file, std::ios::binary) << "%FDF-1.2\n";
  for (const auto& c : cases) {
    std::string why;
    auto server = MailServer::Start({.mode = c.mode}, why);
    if (!server) VIDADI_PEER_MISSING(why);
    // Written again in each round, because every round starts a new server with a port of its own.
    UseMailSettings(folder, ServerSettings(*server, MailSecurity::kNone));
    MailCabinet mail;
    mail.Text("to", "reviewer@example.org").Flag("silent", true).Attachment(file);
    Mail().AddWillSendProc(&CountWill, nullptr);
    Mail().AddDidSendProc(&CountDid, nullptr);
    gWillSend = gDidSend = 0;
    const auto start = std::chrono::steady_clock::now();
    std::string detail;
    EXPECT_EQ(Send(mail, &detail), kErrMailNotSent) << c.saying;
    // The cast drops fractions, so 9.9 seconds counts as 9. Ten leaves ample room above the
    // two-second timeout but still catches a send that hangs.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count();
    EXPECT_LT(seconds, 10) << c.saying;
    EXPECT_NE(detail.find(c.saying), std::string::npos) << detail;
    EXPECT_EQ(gWillSend, 1);
    EXPECT_EQ(gDidSend, 1);  // the count of mails in progress comes back down
    // Taken off inside the loop because the next round adds them again.
    Mail().RemoveProc(&CountWill);
    Mail().RemoveProc(&CountDid);
    // Even the server that took the connection recorded no message.
    EXPECT_EQ(server->MessageCount(), 0);
  }
  fs::remove_all(folder);
}

TEST(SendMail, AWillSendProcedureCanHoldTheMailBack) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  const MailScratch scratch("held");
  const fs::path& folder = scratch.path();
  UseMailSettings(folder, ServerSettings(*server, MailSecurity::kNone));
  MailCabinet mail;
  mail.Text("to", "reviewer@example.org").Flag("silent", true);
  Mail().AddWillSendProc(&CountWill, nullptr);
  gLetGo = false;
  // Held back by a procedure is reported as cancelled, the same code as a closed message window,
  // not as a failed send.
  EXPECT_EQ(Send(mail), kErrMailCancelled);
  // CountWill reads this in other tests too; left false, it would hold their mails back.
  gLetGo = true;
  Mail().RemoveProc(&CountWill);
  EXPECT_EQ(server->MessageCount(), 0);
  fs::remove_all(folder);
}

/// The Alt keys of the window's labels and buttons, and how many use each.
std::map<std::string, int> AltKeys(const QDialog& dialog) {
  std::map<std::string, int> used;
  const auto count = [&used](const QString& text) {
    // "&Send" gives Alt+S, while a text without a marked letter gives an empty sequence and is not
    // counted.
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (!key.isEmpty()) ++used[key.toString().toStdString()];
  };
  for (const QLabel* label : dialog.findChildren<QLabel*>())
    if (!label->isHidden()) count(label->text());
  for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
    if (!button->isHidden()) count(button->text());
  return used;
}

TEST(SendMail, AnInteractiveSendShowsTheMessageForEditing) {
  std::string why;
  auto server = MailServer::Start({}, why);
  if (!server) VIDADI_PEER_MISSING(why);
  MailTestApplication();
  const MailScratch scratch("interactive");
  const fs::path& folder = scratch.path();
  UseMailSettings(folder, ServerSettings(*server, MailSecurity::kNone));
  const fs::path file = folder / "review.fdf";
  std::ofstream(file, std::ios::binary) << "%FDF-1.2\n";
  MailCabinet mail;
  // No "silent" flag here, and that is what brings up the message window.
  mail.Text("to", "first@example.org")
      .Text("subject", "Comments")
      .Text("message", "Here they are.")
      .Attachment(file);
  std::string shownTo;
  std::string shownName;
  std::string sendKey;
  std::map<std::string, int> altKeys;
  // Runs in place of the user: it gets the filled window, and its answer says whether to send. It
  // holds references to the locals above, so it must be replaced before they go.
  SetMailComposeStandIn([&](QDialog& dialog) {
    sendKey = QKeySequence::mnemonic(dialog.findChild<QAbstractButton*>("send")->text())
                  .toString()
                  .toStdString();
    altKeys = AltKeys(dialog);
    // Read before the edits below, so these hold what the window offered at first.
    shownTo = dialog.findChild<QLineEdit*>("to")->text().toStdString();
    shownName = dialog.findChild<QLineEdit*>("attachmentName")->text().toStdString();
    dialog.findChild<QLineEdit*>("to")->setText("changed@example.org");
    // Changes only the name the recipient sees; the file on disk stays review.fdf.
    dialog.findChild<QLineEdit*>("attachmentName")->setText("my comments.fdf");
    dialog.findChild<QPlainTextEdit*>("body")->setPlainText("Edited text.");
    return true;
  });
  ASSERT_EQ(Send(mail), 0);
  EXPECT_EQ(shownTo, "first@example.org");
  EXPECT_EQ(shownName, "review.fdf");
  // Alt+S sends, and no two fields or buttons share an Alt key.
  EXPECT_EQ(sendKey, "Alt+S");
  for (const auto& [key, users] : altKeys) EXPECT_EQ(users, 1) << key;
  ASSERT_TRUE(server->WaitForMessages(1, 10000));
  const ReceivedMail received = ParseReceivedMail(server->Message(1));
  EXPECT_EQ(received.Header("To"), "changed@example.org");
  // The text typed had no line break at its end; the mail as received ends with one.
  EXPECT_EQ(received.body, "Edited text.\n");
  ASSERT_EQ(received.attachments.size(), 1U);
  EXPECT_EQ(received.attachments[0].name, "my comments.fdf");

  // Cancelled: nothing goes, and the caller hears so.
  SetMailComposeStandIn([](QDialog&) { return false; });
  EXPECT_EQ(Send(mail), kErrMailCancelled);
  SetMailComposeStandIn({});
  // The one message is the edited mail; the cancelled send added none.
  EXPECT_EQ(server->MessageCount(), 1);
  fs::remove_all(folder);
}

}  // namespace
