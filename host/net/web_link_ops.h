#pragma once
// The "WebLink" operations: pages opened in the user's web browser.

#include <string>

#include "weblink_table.h"

namespace verdant {

/// WebLink.OpenURL (see weblink_table.h).
void OpenURLInBrowser(VXDoc doc, const char* url, std::int32_t reserved,
                      const WebLinkOpenOptions* options);

/// The URL as it goes to the browser: "http", "https" or "file" with a
/// host or path, re-written by the URL parser; empty for anything else.
std::string BrowsableURL(const std::string& url);

}  // namespace verdant
