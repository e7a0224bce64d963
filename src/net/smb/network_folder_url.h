#pragma once
// Network-folder URLs: "smb://server/share/rest" and the network forms
// "file://///server/share/rest" and "file://localhost///server/share/rest",
// backslashes read as slashes. No host calls; any thread.

#include <string>

#include "net/uri/uri.h"

namespace vidadi::smb {

/// Server, share and rest of a network-folder URL. False when the text is
/// none: a segment is missing, empty or not followed by "/".
bool SplitNetworkFolderURL(const char* text, std::string& server, std::string& share,
                           std::string& rest);

/// The rest of a URL as a path inside the share: percent escapes decoded,
/// "." and ".." segments resolved. False when it would climb above the
/// share or holds a NUL; `why` says so.
bool RestInsideShare(const std::string& rest, std::string& relative, std::string& why);

/// A URI whose first path segment is the share, lower-cased.
class SmbURI : public URI {
 public:
  SmbURI(const std::string& text, int mode);
  const std::string& share() const { return share_; }
  /// "/" + share + the rest of the path (several leading "/" become one).
  const std::string& sharePath() const { return sharePath_; }

 private:
  std::string share_;
  std::string sharePath_;
};

}  // namespace vidadi::smb
