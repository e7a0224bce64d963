#pragma once
// Uploading what the plug-in published. A reviewer's comment feed is read
// from the server first and merged (feed_merge.h), then written on the
// condition that the server's copy is still the one read (If-Match on its
// ETag, If-None-Match when there was none); when another copy wrote in
// between (412) it is read and merged again. Anything else goes up as it is.

#include <atomic>
#include <map>
#include <string>

#include "synchronizer/transfer.h"

namespace korvo {

/// Rounds of read, merge and write before giving up on a server whose copy
/// keeps changing.
inline constexpr int kMergeRounds = 6;

/// What an upload wrote.
struct Uploaded {
  std::string bytes;    // what the server got
  bool merged = false;  // a reviewer's feed, merged with the server's copy
};

/// Uploads `bytes` to `url` (see Transfer::Put for `keptFolder`);
/// `lastSeen` holds the items of the server's copy as this program last
/// knew it (guid to fingerprint). The result is the last transfer's, with
/// its `error` saying why when it failed. Gives up when `abort` is set.
TransferResult UploadPublished(Transfer& transfer, const std::string& url, const std::string& bytes,
                               const Login& login, const std::string& keptFolder,
                               const std::map<std::string, std::string>& lastSeen,
                               const std::atomic<bool>* abort, Uploaded& written);

}  // namespace korvo
