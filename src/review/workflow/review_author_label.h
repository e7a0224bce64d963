#pragma once
// The name a review knows the user by: "Full Name <address>" from the
// host's identity. Shared reviews sign with it and name other reviewers
// with it; e-mail reviews and approvals sign with it too, so that a
// reviewer's comments read alike whichever way they travel.

#include <string>

#include "core/text/host_text.h"

namespace vidadi {

/// The label of the current identity; the address may be empty (an
/// identity that has none), the caller decides whether that will do.
CHostText ReviewAuthorLabel();
/// The identity's e-mail address, UTF-8; empty when it has none.
std::string IdentityEmailAddress();

}  // namespace vidadi
