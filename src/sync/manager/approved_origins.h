#pragma once
// Which web servers the user lets give the tracker a feed panel script:
// the origins (scheme://host[:port]) listed, separated by spaces, under
// "VXTracker"/"ApprovedPanelOrigins". Main thread only.

#include <string>

namespace vidadi {

/// "http://host:port" of an http or https URL, lower-cased scheme; "" for
/// other URLs.
std::string OriginOfURL(const std::string& url);
/// Whether the URL's origin is one the user approved.
bool IsApprovedPanelOrigin(const std::string& url);

}  // namespace vidadi
