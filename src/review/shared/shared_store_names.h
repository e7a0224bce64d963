#pragma once
// The names a shared review's files and resources go by: the
// collaboration and review namespaces, the user's own feed and the
// attachment file of a comment.

#include <cstdint>
#include <string>

namespace vidadi {

/// The root under which the synchronizer keeps every review's resources.
inline constexpr const char* kCollabNamespaceURN = "urn://vidadi.example/Verdant/Collaboration/";
/// The namespace of the review information in a reviewer's feed.
inline constexpr const char* kReviewNamespace = "http://vidadi.example/Verdant/RSS/Reviews/";

/// The review's resource under the collaboration root.
std::string CollabStoreURN(const std::string& reviewKey);

/// The folder of a comment source: itself when it ends in "/", the part up
/// to its last "/" when it names a file there; "" without a path.
std::string CommentFolderOf(const std::string& commentSource);

/// The user's own feed in the folder: the address lower-cased with "@"
/// spelled ".at.", then ".xml".
std::string OwnFeedName(const std::string& email);

/// The address of an author label ("Full Name <address>"): the text
/// between its last "<" and the ">" that ends it; "" when it has none.
std::string AddressOfAuthor(const std::string& author);

/// One reviewer, whatever full name they went by: labels with an address
/// are the same when their addresses are (without letter case); others
/// when their texts are.
bool SameReviewer(const std::string& a, const std::string& b);

/// The feed file name a feed URL ends in, its percent escapes decoded and
/// lower-cased; "" for a URL that names a folder.
std::string FeedFileNameOf(const std::string& feedURL);

/// "<page>-<name>.bin", the name percent-encoded (every byte but letters,
/// digits, "-", "_" and "~"), so that no name reaches another folder.
std::string AttachmentFileName(std::int32_t page, const std::string& name);

}  // namespace vidadi
