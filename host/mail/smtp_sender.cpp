/*
 * Hands a composed message to an SMTP server through libcurl and turns a failure into one readable
 * sentence. TransferOverSmtp does the work and returns that sentence, or an empty string on
 * success; SendOverSmtp wraps it and raises instead. During the blocking perform call, libcurl
 * calls back into ReadMessage for the message bytes and KeepAnswers for the server's replies, both
 * sharing one Transfer on the stack.
 */
#include "host/mail/smtp_sender.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "host/runtime/core/host_errors.h"
#include "send_mail_table.h"

namespace verdant {

namespace {

struct EasyCleanup {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListCleanup {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

/// The message read out to curl, and the server's last answer line.
struct Transfer {
  // Borrowed, not owned: the text must outlive the transfer.
  const std::string* message;
  std::size_t sent = 0;
  std::string lastAnswer;
};

// Copies as much as fits and remembers the position. With 100000 bytes and room for 65536, the
// calls return 65536, 34464 and then 0, which tells curl the data has ended.
std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* data) {
  auto& transfer = *static_cast<Transfer*>(data);
  const std::size_t room = size * count;
  const std::size_t left = transfer.message->size() - transfer.sent;
  const std::size_t step = std::min(room, left);
  std::memcpy(buffer, transfer.message->data() + transfer.sent, step);
  transfer.sent += step;
  return step;
}

/// Keeps the server's answers only: what we send holds the login.
int KeepAnswers(CURL*, curl_infotype type, char* data, std::size_t size, void* user) {
  if (type != CURLINFO_HEADER_IN) return 0;
  // The data has no terminating null, so the length must be passed along.
  std::string line(data, size);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  if (!line.empty()) static_cast<Transfer*>(user)->lastAnswer = line;
  return 0;
}

}  // namespace

void SendOverSmtp(const MailSettings& settings, const std::string& password,
                  const std::string& from, const std::vector<std::string>& recipients,
                  const std::string& message) {
  const std::string why = TransferOverSmtp(settings, password, from, recipients, message);
  if (!why.empty()) RaiseError(kErrMailNotSent, why);
}

std::string TransferOverSmtp(const MailSettings& settings, const std::string& password,
                             const std::string& from, const std::vector<std::string>& recipients,
                             const std::string& message) {
  const std::string where = ServerAddress(settings);
  // Gives the failures below the same opening, naming the server address.
  const auto fail = [&](const std::string& why) {
    return "the mail was not sent to " + where + ": " + why;
  };
  if (recipients.empty()) return fail("it has no recipient");
  if (!settings.account.empty() && settings.security == MailSecurity::kNone)
    return fail("the login would go unencrypted; choose STARTTLS or TLS in the mail settings");
  std::unique_ptr<CURL, EasyCleanup> easy(curl_easy_init());
  if (!easy) return fail("no connection can be made (libcurl)");
  std::unique_ptr<curl_slist, ListCleanup> to;
  for (const std::string& address : recipients) {
    // Append returns null on failure and leaves the old list intact, so the unique_ptr still frees
    // it on that return.
    curl_slist* more = curl_slist_append(to.get(), ("<" + address + ">").c_str());
    if (more == nullptr) return fail("out of memory");
    // For a list that already has entries, append returns the same head. Resetting without
    // releasing first would free the list just extended.
    to.release();
    to.reset(more);
  }
  Transfer transfer{&message};
  char error[CURL_ERROR_SIZE] = {};
  // curl reads 0 as "use the default", so the smallest value passed is 1.
  const long timeout = std::max(1, settings.timeoutSeconds);
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, where.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, instead of carrying on
  // in plain text.
  curl_easy_setopt(e, CURLOPT_USE_SSL,
                   settings.security == MailSecurity::kNone ? static_cast<long>(CURLUSESSL_NONE)
                                                            : static_cast<long>(CURLUSESSL_ALL));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 also requires the certificate to match the host name, not just to come from a known
  // authority.
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!settings.certificates.empty())
    curl_easy_setopt(e, CURLOPT_CAINFO, settings.certificates.c_str());
  if (!settings.account.empty()) {
    curl_easy_setopt(e, CURLOPT_USERNAME, settings.account.c_str());
    curl_easy_setopt(e, CURLOPT_PASSWORD, password.c_str());
  }
  // curl copies string options, so this temporary may go at once. The recipient list is not copied
  // and has to live until the transfer is over.
  curl_easy_setopt(e, CURLOPT_MAIL_FROM, ("<" + from + ">").c_str());
  curl_easy_setopt(e, CURLOPT_MAIL_RCPT, to.get());
  curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  curl_easy_setopt(e, CURLOPT_READFUNCTION, &ReadMessage);
  curl_easy_setopt(e, CURLOPT_READDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, error);
  // Keeps curl from using signals for its time-outs, which matters when this runs outside the main
  // thread.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // A silent server: no connection, no answer to a command, or no progress.
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, timeout);
  curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
  // Gives up after less than one byte per second for the whole time-out. The total time is not
  // limited, so a large mail may take longer while data keeps moving.
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, timeout);
  curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &KeepAnswers);
  curl_easy_setopt(e, CURLOPT_DEBUGDATA, &transfer);
  curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);  // only for KeepAnswers: nothing is printed
  const CURLcode code = curl_easy_perform(e);
  if (code == CURLE_OK) return {};
  // The buffer holds curl's detailed text when there is one; otherwise the general text of the
  // code is used.
  std::string why = error[0] != '\0' ? error : curl_easy_strerror(code);
  if (code == CURLE_OPERATION_TIMEDOUT)
    why = "the server did not answer within " + std::to_string(timeout) + " s (" + why + ")";
  // SMTP replies beginning with 4 or 5 are refusals, such as 550. A last answer like 250 would not
  // explain the failure and is left out.
  if (!transfer.lastAnswer.empty() &&
      (transfer.lastAnswer[0] == '4' || transfer.lastAnswer[0] == '5'))
    why += "; the server said \"" + transfer.lastAnswer + "\"";
  return fail(why);
}

}  // namespace verdant
