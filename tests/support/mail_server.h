#pragma once
// A real mail peer for tests: an SMTP server (python3-aiosmtpd) on a free
// loopback port that keeps every message it takes in a folder, or one that
// refuses, drops the connection or never answers. With STARTTLS or TLS it
// uses a self-signed certificate for 127.0.0.1 made here; with a login it
// takes only that account (over TLS). Stopped, and its folder removed, when
// the object goes.
//
//   std::string why;
//   auto server = verdant::testing::MailServer::Start({.starttls = true,
//                                                      .account = "reviewer",
//                                                      .password = "secret"}, why);
//   if (!server) VIDADI_PEER_MISSING(why);
//   ... point the mail settings at 127.0.0.1:server->port(), trusting
//       server->certificate(), and send ...
//   ASSERT_TRUE(server->WaitForMessages(1, 10000));
//   const ReceivedMail mail = ParseReceivedMail(server->Message(1));
//   mail.Header("Subject"), mail.body, mail.attachments[0].name / .type / .bytes
//
// Under CI=true a missing python3-aiosmtpd is a failure (VIDADI_PEER_MISSING).

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/peer_required.h"

namespace verdant::testing {

/// How the server treats what comes.
enum class MailServerMode {
  kAccept,  // keeps every message
  kRefuse,  // answers the message's data with 554
  kDrop,    // greets, reads one command, closes the connection
  kSilent,  // never says anything
};

struct MailServerOptions {
  MailServerMode mode = MailServerMode::kAccept;
  bool starttls = false;  // offers STARTTLS and requires it
  bool tls = false;       // TLS from the first byte
  std::string account;    // non-empty: this login is required
  std::string password;
  /// Holds the answer to each message's data this long (a slow server).
  int answerDelaySeconds = 0;
};

class MailServer {
 public:
  /// Null, with the reason in `why` (naming the missing package), when the
  /// server cannot start.
  static std::unique_ptr<MailServer> Start(const MailServerOptions& options, std::string& why);
  ~MailServer();
  MailServer(const MailServer&) = delete;
  MailServer& operator=(const MailServer&) = delete;

  int port() const { return port_; }
  /// The server's certificate (PEM), to trust as the only authority; empty
  /// without TLS.
  const std::filesystem::path& certificate() const { return certificate_; }

  /// How many messages were taken so far.
  int MessageCount() const;
  /// Waits until at least `count` messages were taken; false on time-out.
  bool WaitForMessages(int count, int timeoutMs) const;
  /// The bytes of message `number` (from 1) as they came; "" when none.
  std::string Message(int number) const;
  /// Its envelope as JSON: {"from": ..., "to": [...], "authenticated": ...}.
  std::string Envelope(int number) const;

 private:
  MailServer() = default;

  std::filesystem::path folder_;
  std::filesystem::path certificate_;
  int port_ = 0;
  pid_t pid_ = -1;
};

/// One attachment of a received mail.
struct ReceivedAttachment {
  std::string name;   // the file name, decoded
  std::string type;   // the content type, lower case ("application/vnd.fdf")
  std::string bytes;  // the decoded contents
};

/// A received mail taken apart by Python's email module.
struct ReceivedMail {
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent, values decoded
  std::string body;  // the text part, decoded, its lines ended by "\n"
  std::vector<ReceivedAttachment> attachments;
  /// The first header of that name (any case), decoded; "" when missing.
  std::string Header(const std::string& name) const;
  /// True when the header appears at all.
  bool HasHeader(const std::string& name) const;
};

/// Parses a message's bytes; throws std::runtime_error saying why when it
/// cannot (python3 missing, or the parser failed).
ReceivedMail ParseReceivedMail(const std::string& message);

}  // namespace verdant::testing
