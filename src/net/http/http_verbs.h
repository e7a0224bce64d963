#pragma once
// The HTTP verbs that scripts may send (Net.HTTP.request).

#include <string>

namespace vidadi {

/// One of GET, POST, PUT, DELETE, OPTIONS, HEAD and the WebDAV, versioning
/// and calendar verbs, in any letter case.
bool IsScriptHTTPVerb(const std::string& verb);

}  // namespace vidadi
