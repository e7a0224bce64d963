/*
 * Ties requests made further down the call chain to the web document being opened or saved,
 * without the two passing each other anything. Each StWebExchange puts itself at the head of a
 * linked list of live scopes, and the free functions find theirs by comparing the request's
 * address in a normalised form. ApplyWebExchange changes a request before it is sent;
 * NoteWebAnswer stores the outcome in the scope, where Last and Failure read it. Logins are shared
 * across nested scopes of one address, while answers stay with the scope that was innermost when
 * they came. A request whose address matches no scope passes through unchanged.
 */
#include "host/net/web_exchange.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "conduit_table.h"
#include "host/net/conduit_urls.h"
#include "host/net/request_headers.h"

namespace verdant {

namespace {

// Head of the list of live scopes, linked through outer_; null when there is none. It has no lock,
// so it relies on the main-thread rule.
StWebExchange* gInnermost = nullptr;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The form two addresses are compared in.
std::string ComparedForm(const std::string& url) {
  // Without a '#', find gives npos and substr keeps the whole address.
  std::string text = url.substr(0, url.find('#'));
  std::vector<char> buffer(text.size() + 64);
  std::size_t size = buffer.size();
  std::size_t length = 0;
  // If this fails, the comparison goes on with the address as given, less its fragment.
  if (CanonicalizeURL(text.c_str(), buffer.data(), &size, &length))
    text.assign(buffer.data(), std::min(length, buffer.size()));
  // Scheme and host in one case (the canonical form may keep the host's).
  const std::size_t authority = text.find("://");
  const std::size_t path =
      authority == std::string::npos ? std::string::npos : text.find('/', authority + 3);
  for (std::size_t i = 0; i < std::min(path, text.size()); ++i)
    text[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An incomplete or malformed escape such as "%4" or "%zz" is kept literally. Decoding is a
    // single pass, so "%2541" gives "%41", not "A". The result serves for comparing only, as it
    // may no longer be a valid address.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      decoded += text[i];
    }
  }
  return decoded;
}

bool HasHeader(const std::vector<std::string>& headers, std::string_view name) {
  return std::any_of(headers.begin(), headers.end(),
                     [&](const std::string& line) { return HeaderNameIs(line, name); });
}

/// A limit of the connection's (0: none) made no longer than `most`.
std::uint32_t AtMost(std::uint32_t connectionMs, std::uint32_t most) {
  // Zero needs its own case, since min would keep it and leave the request without a limit: 0 with
  // 15000 gives 15000, 5000 with 15000 stays 5000.
  return connectionMs == 0 ? most : std::min(connectionMs, most);
}

/// A value the server sent, fit to be sent back in a header of ours.
bool Sendable(const std::string& value) {
  // A line break inside the value would end the header early. The cast keeps bytes from 0x80 up
  // from counting as negative, and so as control characters.
  return !value.empty() && std::none_of(value.begin(), value.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

}  // namespace

// compared_ is built from url_, as url has been moved from by then; this depends on url_ being
// declared before compared_. outer_ must take the old head before the body replaces it.
StWebExchange::StWebExchange(std::string url, WebValidator condition)
    : url_(std::move(url)),
      compared_(ComparedForm(url_)),
      condition_(std::move(condition)),
      outer_(gInnermost) {
  gInnermost = this;
}

StWebExchange* StWebExchange::For(const std::string& url) {
  if (gInnermost == nullptr) return nullptr;
  const std::string compared = ComparedForm(url);
  StWebExchange* scope = gInnermost;
  while (scope != nullptr && scope->compared_ != compared) scope = scope->outer_;
  return scope;
}

// Scopes must end in the reverse order of their creation, or the list head would point at the
// wrong scope.
StWebExchange::~StWebExchange() { gInnermost = outer_; }

// GET and PUT have slots of their own, so a later request with another verb doesn't hide their
// answers. Any other verb is found only while it is the most recent.
std::optional<WebAnswer> StWebExchange::Last(const std::string& verb) const {
  if (verb == "GET") return lastGet_;
  if (verb == "PUT") return lastPut_;
  return last_ && last_->verb == verb ? last_ : std::nullopt;
}

// An HTTP error status such as 404 is still an answer, so it gives "" here; the caller has to look
// at the status itself.
std::string StWebExchange::Failure() const {
  if (!last_ || last_->networkError == kNetErrNone) return {};
  const auto seconds = [](std::uint32_t ms) { return std::to_string(ms / 1000) + " s"; };
  switch (last_->networkError) {
    case kNetErrTimeout:
      // curl words a stall after connecting as a transfer "too slow".
      if (last_->errorText.find("too slow") != std::string::npos)
        return url_ + " stopped answering: the server sent nothing for " + seconds(kWebSilenceMs);
      return url_ + " did not answer: no connection to its server within " + seconds(kWebConnectMs);
    case kNetErrNoConnection:
      return url_ + " cannot be reached: its server refuses the connection or is down";
    case kNetErrNotFound:
      return url_ + " cannot be reached: its server's name is not known";
    case kNetErrSecureChannel:
      return url_ + " cannot be reached safely: " + last_->errorText;
    default:
      return url_ + ": " + last_->errorText;
  }
}

void ApplyWebExchange(HttpRequestSpec& spec) {
  StWebExchange* scope = StWebExchange::For(spec.url);
  if (scope == nullptr) return;
  // The limits are set before the verb is looked at, so they hold for downloads as well as
  // uploads.
  spec.settings.connectMs = AtMost(spec.settings.connectMs, kWebConnectMs);
  spec.settings.transferMs = AtMost(spec.settings.transferMs, kWebSilenceMs);
  // A condition the request already carries takes precedence over the scope's.
  if (spec.verb != "PUT" || HasHeader(spec.headers, "If-Match") ||
      HasHeader(spec.headers, "If-Unmodified-Since"))
    return;
  const WebValidator& condition = scope->condition_;
  // At most one condition is sent. A tag that is empty or unfit for a header falls back to the
  // date; with neither, the PUT goes out unconditionally.
  if (Sendable(condition.etag))
    spec.headers.push_back("If-Match: " + condition.etag);
  else if (Sendable(condition.lastModified))
    spec.headers.push_back("If-Unmodified-Since: " + condition.lastModified);
}

void NoteWebAnswer(const HttpRequestSpec& spec, HttpTransfer& transfer) {
  if (!transfer.HeadersKnown()) return;
  StWebExchange* scope = StWebExchange::For(spec.url);
  if (scope == nullptr) return;
  WebAnswer answer;
  answer.verb = spec.verb;
  answer.status = transfer.Status();
  answer.networkError = transfer.NetworkError();
  answer.errorText = transfer.ErrorText();
  for (const HttpReplyHeader& header : transfer.Headers()) {
    if (strcasecmp(header.name.c_str(), "ETag") == 0) {
      // A weak tag never matches If-Match: it would refuse every save.
      if (!header.value.starts_with("W/")) answer.validator.etag = header.value;
    } else if (strcasecmp(header.name.c_str(), "Last-Modified") == 0) {
      answer.validator.lastModified = header.value;
    }
  }
  // Copied into the verb's slot before the move below empties answer.
  if (spec.verb == "GET") scope->lastGet_ = answer;
  if (spec.verb == "PUT") scope->lastPut_ = answer;
  scope->last_ = std::move(answer);
}

bool RecallWebLogin(const HttpRequestSpec& spec, const HttpChallenge& challenge,
                    HttpCredentials& credentials) {
  if (challenge.attempt != 1) return false;  // a later attempt: the one kept was refused
  const std::string compared = ComparedForm(spec.url);
  // Goes through all scopes of the address, not just the innermost, because KeepWebLogin stores
  // logins in the outermost.
  for (StWebExchange* scope = gInnermost; scope != nullptr; scope = scope->outer_) {
    if (scope->compared_ != compared) continue;
    // The proxy flag is compared too, so a proxy's login is never given to a server with the same
    // name and realm. Without a match, credentials is left untouched.
    for (const auto& login : scope->logins_)
      if (login->proxy == challenge.proxy && login->server == challenge.server &&
          login->realm == challenge.realm) {
        credentials.user = login->credentials.user;
        credentials.password = login->credentials.password;
        return true;
      }
  }
  return false;
}

void KeepWebLogin(const HttpRequestSpec& spec, const HttpChallenge& challenge,
                  const HttpCredentials& credentials) {
  const std::string compared = ComparedForm(spec.url);
  StWebExchange* outermost = nullptr;
  // Runs to the end of the list without a break, so the last match is the outermost scope; the
  // login then outlives any inner one.
  for (StWebExchange* scope = gInnermost; scope != nullptr; scope = scope->outer_)
    if (scope->compared_ == compared) outermost = scope;
  if (outermost == nullptr) return;
  // Drops the earlier login for the same place first: RecallWebLogin takes the first match and
  // would otherwise keep returning the old one.
  std::erase_if(outermost->logins_, [&](const auto& login) {
    return login->proxy == challenge.proxy && login->server == challenge.server &&
           login->realm == challenge.realm;
  });
  // Held by pointer, so the vector moves only pointers when it grows and the password stays in one
  // place.
  auto login = std::make_unique<StWebExchange::Login>();
  login->proxy = challenge.proxy;
  login->server = challenge.server;
  login->realm = challenge.realm;
  login->credentials.user = credentials.user;
  login->credentials.password = credentials.password;
  outermost->logins_.push_back(std::move(login));
}

bool SameWebAddress(const std::string& a, const std::string& b) {
  return ComparedForm(a) == ComparedForm(b);
}

}  // namespace verdant
