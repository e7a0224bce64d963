#pragma once
// The files of a folder resource (a review's comment folder): read from
// the disk for a file: URL, from the server's WebDAV listing (PROPFIND,
// depth 1) for an http(s) URL. Only the feeds in it count (".xml" files);
// sub-folders and files still being written (".part") are left out.

#include <string>
#include <vector>

#include "synchronizer/transfer.h"

namespace korvo {

struct FolderListing {
  long status = 0;                 // 207 or 200 when listed; the server's status, or 0 (no reply)
  std::string error;               // why it was not listed
  std::string realm;               // of a 401
  std::vector<std::string> feeds;  // absolute URLs, in the order found
};

/// Lists the folder at `url` (which ends in "/").
FolderListing ListFolder(Transfer& transfer, const std::string& url, const Login& login);

/// The feed URLs named by a WebDAV multistatus answer for the folder at
/// `url`; false (with `error`) when the answer is not well-formed XML.
bool FeedsOfMultistatus(const std::string& url, const std::string& body,
                        std::vector<std::string>& feeds, std::string& error);

}  // namespace korvo
