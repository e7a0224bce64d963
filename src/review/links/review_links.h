#pragma once
// The "verdant:" links of reviews that the program writes into records,
// invitations and feeds. The ID is the review record's ID string as it is
// stored; it is not escaped here (its alphabet needs none).

#include <string>

namespace vidadi {

/// "verdant:Review?open=ID": opens the review's document.
std::string MakeReviewOpenURL(const std::string& id);

}  // namespace vidadi
