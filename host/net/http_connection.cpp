#include "http_connection.h"

#include "host_errors.h"

namespace verdant {

namespace {

std::string AcceptHeader(const std::vector<std::string>& types) {
  std::string header = "Accept: ";
  for (std::size_t i = 0; i < types.size(); ++i) header += (i ? ", " : "") + types[i];
  return header;
}

void Check(CURLcode code, const char* what) {
  if (code != CURLE_OK)
    RaiseError(kErrGeneral, std::string("HTTP connection: cannot set ") + what + ": " +
                                curl_easy_strerror(code));
}

}  // namespace

HttpConnection::HttpConnection(CURL* curl, std::string userAgent,
                               std::vector<std::string> acceptTypes, std::uint32_t flags)
    : curl_(curl),
      userAgent_(std::move(userAgent)),
      acceptTypes_(std::move(acceptTypes)),
      flags_(flags) {
  if (!curl_) RaiseError(kErrNoMemory, "HTTP connection: curl cannot make a handle");
  Check(curl_easy_setopt(handle(), CURLOPT_USERAGENT, userAgent_.c_str()), "the user agent");
  if (!acceptTypes_.empty()) {
    headers_.reset(curl_slist_append(nullptr, AcceptHeader(acceptTypes_).c_str()));
    if (!headers_) RaiseError(kErrNoMemory, "HTTP connection: no memory for its headers");
    Check(curl_easy_setopt(handle(), CURLOPT_HTTPHEADER, headers_.get()), "the accepted types");
  }
  SetAutomaticCookies(true);
}

void HttpConnection::SetServerAuthentication(bool enabled) {
  server_.enabled = enabled;
  Check(curl_easy_setopt(handle(), CURLOPT_HTTPAUTH, enabled ? CURLAUTH_ANY : CURLAUTH_NONE),
        "server authentication");
}

void HttpConnection::SetProxyAuthentication(bool enabled) {
  proxy_.enabled = enabled;
  Check(curl_easy_setopt(handle(), CURLOPT_PROXYAUTH, enabled ? CURLAUTH_ANY : CURLAUTH_NONE),
        "proxy authentication");
}

void HttpConnection::SetAutomaticCookies(bool automatic) {
  automaticCookies_ = automatic;
  // An empty cookie file starts curl's in-memory cookie store; null stops
  // reading one, and "ALL" forgets what was kept.
  if (automatic) {
    Check(curl_easy_setopt(handle(), CURLOPT_COOKIEFILE, ""), "automatic cookies");
  } else {
    Check(curl_easy_setopt(handle(), CURLOPT_COOKIELIST, "ALL"), "automatic cookies");
    Check(curl_easy_setopt(handle(), CURLOPT_COOKIEFILE, nullptr), "automatic cookies");
  }
}

void HttpConnection::SetTimeouts(std::uint32_t connectMs, std::uint32_t transferMs) {
  connectMs_ = connectMs;
  transferMs_ = transferMs;
  Check(curl_easy_setopt(handle(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connectMs)),
        "the connect time-out");
  Check(curl_easy_setopt(handle(), CURLOPT_TIMEOUT_MS, static_cast<long>(transferMs)),
        "the transfer time-out");
}

}  // namespace verdant
