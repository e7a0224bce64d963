/*
 * Reduces a URL to its origin and looks that up in the user's stored list. Entries are compared as
 * exact text, so one counts only when spelled as OriginOfURL builds it: lower case, no path, no
 * trailing slash.
 */
#include "sync/manager/approved_origins.h"

#include <algorithm>
#include <cctype>

#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/warnings/warning_channel.h"

namespace vidadi {

std::string OriginOfURL(const std::string& url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string::npos) return {};
  std::string name = url.substr(0, scheme);
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name != "http" && name != "https") return {};
  // With "http" the mark is at 4 and the host starts at 7; an end at 12 gives 12 - 4 - 3 = 5
  // characters. A port stays in the host, even a default one.
  const std::size_t end = url.find_first_of("/?#", scheme + 3);
  std::string host = url.substr(scheme + 3, end == std::string::npos ? end : end - scheme - 3);
  // Credentials in the address say nothing about the server.
  if (host.empty() || host.find('@') != std::string::npos) return {};
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name + "://" + host;
}

bool IsApprovedPanelOrigin(const std::string& url) {
  const std::string origin = OriginOfURL(url);
  if (origin.empty()) return false;
  // Preferences that cannot be read approve nothing.
  const std::string list =
      Guarded(std::string(), WarnOnError("read the approved feed panel origins", ""), [] {
        char* stored = gHost.verdView->GetPrefString("VXTracker", "ApprovedPanelOrigins");
        if (stored == nullptr) return std::string();
        std::string text = stored;
        gHost.support->Free(stored);
        return text;
      });
  std::size_t start = 0;
  while (start < list.size()) {
    // The last entry has no space after it: in a list of 3 characters npos becomes 3, start
    // becomes 4 and the loop ends.
    const std::size_t end = std::min(list.find(' ', start), list.size());
    if (list.substr(start, end - start) == origin) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace vidadi
