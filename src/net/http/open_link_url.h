#pragma once
// Links clicked in feed and review pages.

namespace vidadi {

/// Opens a link: web and file addresses in the user's browser (a new
/// window), the application's own "verdant:" URLs (percent-decoded) by the
/// viewer's command handler; other schemes and texts that are no URL are
/// ignored, as is null. Host errors pass on. Main thread.
void OpenLinkURL(const char* url);

}  // namespace vidadi
