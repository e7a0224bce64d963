#pragma once
// A real Apache for network tests: apache2 started in the foreground on a
// loopback port, with a configuration of the test's own in a temporary
// folder, and stopped (SIGTERM, then waited for) when the object goes.
//
//   std::string why;
//   auto apache = verdant::testing::ApacheServer::Start(R"(
//     <Location "/private">
//       AuthType Basic ...
//     </Location>)", why);
//   if (!apache) VIDADI_PEER_MISSING(why);   // a failure under CI=true
//   apache->WriteFile("hello.txt", "hello");
//   ... apache->Url("/hello.txt") ...

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/peer_required.h"

namespace verdant::testing {

class ApacheServer {
 public:
  /// Starts Apache with the core modules (basic and digest authentication,
  /// files, CGI, mime, alias, headers, WebDAV) and `extraConfig` appended,
  /// in which "@ROOT@" stands for root().
  /// The document root is root()/htdocs; CGI scripts in root()/cgi-bin
  /// are served under /cgi-bin/. Null, with the reason in `why`, when
  /// apache2 is missing or does not come up.
  static std::unique_ptr<ApacheServer> Start(const std::string& extraConfig, std::string& why);
  /// Starts Apache with one WebDAV folder, htdocs/`folder`, that asks for a
  /// Basic login in `realm` (the users of WriteBasicUsers). The folder is
  /// made, writable by Apache's workers. Null, with `why`, as Start.
  static std::unique_ptr<ApacheServer> StartLoginFolder(const std::string& folder,
                                                        const std::string& realm, std::string& why);
  /// A WebDAV folder at "/<folder>/" that anyone may read and write. The
  /// folder is made, writable by Apache's workers. Null, with `why`, as Start.
  static std::unique_ptr<ApacheServer> StartDavFolder(const std::string& folder, std::string& why);
  ~ApacheServer();
  ApacheServer(const ApacheServer&) = delete;
  ApacheServer& operator=(const ApacheServer&) = delete;

  int port() const { return port_; }
  /// "http://127.0.0.1:PORT" + path.
  std::string Url(const std::string& path) const;
  const std::filesystem::path& root() const { return root_; }
  /// Writes a file under the document root (folders made as needed).
  void WriteFile(const std::string& relative, const std::string& bytes) const;
  /// Writes an executable CGI script into cgi-bin.
  void WriteScript(const std::string& name, const std::string& text) const;
  /// Writes a password file for basic authentication (htpasswd form, SHA-1)
  /// or for digest authentication (htdigest form) into root().
  std::filesystem::path WriteBasicUsers(const std::string& user, const std::string& password) const;
  std::filesystem::path WriteDigestUsers(const std::string& realm, const std::string& user,
                                         const std::string& password) const;
  /// Apache's error log so far (for failure messages).
  std::string ErrorLog() const;
  /// Stops the server; its files stay.
  void Stop();
  /// Starts it again on the same port with the same files; false, with the
  /// reason in `why`, when it does not come up.
  bool Restart(std::string& why);

 private:
  ApacheServer(std::filesystem::path root, int port, pid_t pid)
      : root_(std::move(root)), port_(port), pid_(pid) {}
  /// Runs apache2 on the written configuration and waits for its port.
  bool Launch(std::string& why);

  std::filesystem::path root_;
  int port_;
  pid_t pid_;
};

}  // namespace verdant::testing
