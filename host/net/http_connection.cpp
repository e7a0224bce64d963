#include "host/net/http_connection.h"

namespace verdant {

HttpConnection::HttpConnection(std::int32_t number, std::string userAgent,
                               std::vector<std::string> acceptTypes, std::uint32_t flags)
    : flags_(flags) {
  settings_.connection = number;
  settings_.userAgent = std::move(userAgent);
  settings_.acceptTypes = std::move(acceptTypes);
  SetAutomaticCookies(true);
}

void HttpConnection::SetAutomaticCookies(bool automatic) {
  // Turning them off forgets what was kept; requests already made keep
  // the jar they started with.
  if (!automatic)
    settings_.cookies.reset();
  else if (!settings_.cookies)
    settings_.cookies = std::make_shared<CookieJar>();
}

void HttpConnection::SetTimeouts(std::uint32_t connectMs, std::uint32_t transferMs) {
  settings_.connectMs = connectMs;
  settings_.transferMs = transferMs;
}

}  // namespace verdant
