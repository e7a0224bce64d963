#pragma once
// An Apache with WebDAV folders for the tests of this folder: /dav open to
// all, /basic and /digest behind a login (user "ann", password "pass word"),
// and CGI scripts for answers a sound server never gives.

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/apache_server.h"

namespace vidadi::dav::testing {

inline constexpr const char* kDavConfig = R"(
<Directory "@ROOT@/htdocs/dav">
  Dav On
  Require all granted
</Directory>
<Directory "@ROOT@/htdocs/basic">
  Dav On
  AuthType Basic
  AuthName "dav27"
  AuthBasicProvider file
  AuthUserFile "@ROOT@/basic.users"
  Require valid-user
</Directory>
<Directory "@ROOT@/htdocs/digest">
  Dav On
  AuthType Digest
  AuthName "dav27"
  AuthDigestProvider file
  AuthUserFile "@ROOT@/digest.users"
  Require valid-user
</Directory>
)";

/// Starts the server with its folders made writable for Apache's user.
inline std::unique_ptr<verdant::testing::ApacheServer> StartDavServer(std::string& why) {
  auto server = verdant::testing::ApacheServer::Start(kDavConfig, why);
  if (!server) return server;
  for (const char* folder : {"dav", "basic", "digest"}) {
    const auto path = server->root() / "htdocs" / folder;
    std::filesystem::create_directories(path);
    std::filesystem::permissions(path, std::filesystem::perms::all);
  }
  server->WriteBasicUsers("ann", "pass word");
  server->WriteDigestUsers("dav27", "ann", "pass word");
  return server;
}

}  // namespace vidadi::dav::testing
