#pragma once
// A feed that a link asks to convert into a PDF document: the user is asked
// first, naming the address and its server; a feed the tracker does not
// know yet is fetched into a temporary container, converted once its items
// have come, and taken out again. The document is made from the feed's
// text alone (escaped, as the tracker shows it): nothing fetched is ever
// run.
//
// Main thread only.

#include <string>

namespace vidadi {

class CResourceManager;

/// `url` is an http, https or file address with a server (checked by the
/// caller). Answers at once; a feed still to come converts at a later idle
/// turn, or the user hears that it could not be read.
void ConvertFeedAfterAsking(CResourceManager& resources, const std::string& url,
                            const std::string& server);

/// Stops a conversion still waiting for its feed (the term sequence).
void CancelFeedConversions();

}  // namespace vidadi
