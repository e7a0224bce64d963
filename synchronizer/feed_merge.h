#pragma once
// Publishing a reviewer's comment feed without losing what the server's
// copy holds: the same reviewer may publish from two programs (two
// computers, or two copies started side by side), and each knows only the
// comments it has seen. The feed the plug-in hands over names the items
// its publish removes (an element "removed" of the review namespace in the
// channel, the items' guids percent-escaped and separated by spaces); every
// other item of the server's copy that the new feed lacks was made
// elsewhere, and is kept. An item the new feed has as this program last
// saw it on the server, but which the server's copy no longer has, was
// deleted elsewhere, and goes.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace korvo {

/// The review namespace whose "removed" element marks a feed to merge.
inline constexpr const char* kReviewFeedNamespace = "http://vidadi.example/Verdant/RSS/Reviews/";

/// An item of a handed-over feed: where it is, and its fingerprint (as the
/// catalogue keeps one for each item of a feed's last known copy).
struct PublishedItem {
  std::string guid;
  std::string fingerprint;
  std::size_t begin = 0, end = 0;  // in PublishedFeed::bytes
};

/// A feed as the plug-in handed it over for upload.
struct PublishedFeed {
  bool merges = false;          // it carries the "removed" element: merge before writing
  std::string bytes;            // the feed without that element (what the server gets)
  std::set<std::string> guids;  // of its items
  std::vector<PublishedItem> items;
  std::set<std::string> removed;  // guids its publish removes
  std::size_t channelEnd = 0;     // where in `bytes` the channel's end tag begins
  bool defaultNamespace = false;  // its channel lies in a default namespace
};

/// Reads the handed-over bytes. A document that is no well-formed feed, or
/// has no "removed" element, is uploaded as it is (merges false).
PublishedFeed ReadPublishedFeed(const std::string& bytes);

/// What a merge made of the server's copy.
struct MergedFeed {
  bool ok = false;          // false: the server's copy is no well-formed feed
  std::string bytes;        // the feed to write
  std::size_t kept = 0;     // items of the server's copy taken over
  std::size_t dropped = 0;  // items of the feed deleted elsewhere
};

/// The published feed with the items of the server's copy that it neither
/// has nor removes, appended to its channel as the server had them (with
/// the namespace declarations they rely on), and without its items that
/// the server's copy lacks though `lastSeen` (guid to fingerprint, of the
/// last copy of the server's this program knew) holds them unchanged.
MergedFeed MergeServerCopy(const PublishedFeed& published, const std::string& server,
                           const std::map<std::string, std::string>& lastSeen);

}  // namespace korvo
