#pragma once
// How a review names its people and documents in invitations, records and
// mail: the user's address, a document's file name and window, and address
// lists. Main thread only.

#include <string>

#include "verd_types.h"

namespace vidadi {

/// Merges ";"-separated address lists: entries of `additions` not in the
/// list as it was are appended.
std::string MergeAddressList(const std::string& list, const std::string& additions);
/// The user's e-mail address from the identity (UTF-8; empty when unset).
std::string IdentityEmail();
/// The file name of the document (empty without a file).
std::string DocDisplayName(PDDoc doc);
/// The viewer document of a document, or null.
VXDoc ViewerDocOf(PDDoc doc);

}  // namespace vidadi
