/*
 * Runs a real apache2 as a child process and gives tests a way to feed it files and users. Start
 * makes a temporary folder, writes the whole configuration into it and hands over to Launch, which
 * spawns the process and polls until it exits, answers on its port or runs out of time. The folder
 * in root_ ties the parts together: the configuration points into it, and the Write methods put
 * pages, scripts and password files where the configuration expects them. A pid_ of 0 means that
 * no process is held; Stop, Restart and the destructor go by pid_.
 */
#include "tests/support/apache_server.h"

#include <openssl/evp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/loopback_port.h"
#include "tests/support/peer_process.h"

extern char** environ;

namespace verdant::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kApache = "/usr/sbin/apache2";
constexpr const char* kModules = "/usr/lib/apache2/modules";
constexpr int kStartTimeoutMs = 15000;

// Each name is used twice in its LoadModule line: "dav_fs" gives dav_fs_module and mod_dav_fs.so.
// Apache loads them in this order, so dav stays before dav_fs, which builds on it.
constexpr std::array kModuleNames = {
    "mpm_event",   "authz_core", "authz_user", "authn_core", "authn_file", "auth_basic",
    "auth_digest", "mime",       "dir",        "alias",      "cgi",        "headers",
    "dav",         "dav_fs",     "env",        "setenvif",   "autoindex"};

// Two lower-case digits per byte, high half first: 0xa5 gives 10 and 5, so "a5". An MD5 digest of
// 16 bytes becomes 32 characters.
std::string Hex(const unsigned char* bytes, unsigned length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned i = 0; i < length; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

std::string Digest(const EVP_MD* kind, const std::string& text, bool base64) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, kind, nullptr);
  if (!base64) return Hex(digest, length);
  // Base64 turns every 3 bytes, or a remainder, into 4 characters and EVP_EncodeBlock adds a zero
  // byte. The largest digest, 64 bytes, needs 88 + 1, which fits in 128. The returned size leaves
  // the zero byte out; SHA-1's 20 bytes give 28 characters.
  unsigned char encoded[2 * EVP_MAX_MD_SIZE];
  const int size = EVP_EncodeBlock(encoded, digest, static_cast<int>(length));
  return std::string(reinterpret_cast<char*>(encoded), size);
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  // Set explicitly to 0644, whatever the umask, so that workers under another user can read the
  // file. An earlier file of the same name has been overwritten whole by now.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
}

std::string Config(const fs::path& root, int port, const std::string& extra) {
  std::ostringstream config;
  config << "ServerRoot \"" << root.string() << "\"\n"
         << "ServerName 127.0.0.1\n"
         << "Listen 127.0.0.1:" << port << "\n"
         << "PidFile \"" << (root / "apache.pid").string() << "\"\n"
         << "DefaultRuntimeDir \"" << root.string() << "\"\n"
         << "Mutex file:" << root.string() << " default\n"
         << "ErrorLog \"" << (root / "error.log").string() << "\"\n"
         << "LogLevel warn\n"
         << "Timeout 30\n";
  // These lines must precede the directives the modules define, such as TypesConfig, ScriptAlias
  // and DAVLockDB; Apache rejects a directive it does not know yet.
  for (const char* name : kModuleNames)
    config << "LoadModule " << name << "_module " << kModules << "/mod_" << name << ".so\n";
  // Only root can switch its workers to another user, and Apache refuses a configuration that
  // names an unknown one, hence both tests.
  if (::geteuid() == 0 && ::getpwnam("www-data") != nullptr)
    config << "User www-data\nGroup www-data\n";
  config << "TypesConfig /etc/mime.types\n"
         << "DocumentRoot \"" << (root / "htdocs").string() << "\"\n"
         << "<Directory \"" << (root / "htdocs").string() << "\">\n"
         << "  Options Indexes\n  AllowOverride None\n  Require all granted\n</Directory>\n"
         << "ScriptAlias /cgi-bin/ \"" << (root / "cgi-bin").string() << "/\"\n"
         << "<Directory \"" << (root / "cgi-bin").string() << "\">\n"
         << "  Options +ExecCGI\n  Require all granted\n</Directory>\n"
         << "DAVLockDB \"" << (root / "run" / "davlock").string() << "\"\n"
         << extra << "\n";
  std::string text = config.str();
  const std::string marker = "@ROOT@";
  // Runs over the finished text, so the marker works anywhere in `extra`: "@ROOT@/basic.users"
  // becomes the full path of that file in the server's folder.
  for (std::size_t at; (at = text.find(marker)) != std::string::npos;)
    text.replace(at, marker.size(), root.string());
  return text;
}

}  // namespace

std::unique_ptr<ApacheServer> ApacheServer::Start(const std::string& extraConfig,
                                                  std::string& why) {
  if (::access(kApache, X_OK) != 0) {
    why = "apache2 is not installed (package apache2)";
    return nullptr;
  }
  std::string pattern = (fs::temp_directory_path() / "vidadi-apache-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real folder name from here on. The
  // folder starts with mode 0700, which is why its permissions are widened below.
  if (::mkdtemp(pattern.data()) == nullptr) {
    why = "cannot make a folder for Apache: " + std::string(std::strerror(errno));
    return nullptr;
  }
  const fs::path root = pattern;
  // Apache's workers run as www-data when the tests run as root.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  fs::create_directories(root / "htdocs");
  fs::create_directories(root / "cgi-bin");
  fs::create_directories(root / "run");
  // Workers under another user must be able to write here: uploads go to htdocs and the WebDAV
  // lock database to run.
  for (const char* folder : {"htdocs", "cgi-bin", "run"})
    fs::permissions(root / folder,
                    fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
  // The number goes into the configuration file, which Restart uses again, so URLs handed out
  // earlier stay valid.
  const int port = FreeLoopbackPort();
  if (port == 0) {
    why = "no free loopback port for Apache";
    return nullptr;
  }
  WriteText(root / "apache.conf", Config(root, port, extraConfig));
  // The object owns the folder before the launch. If Launch fails, the destructor stops whatever
  // was started and removes the folder.
  std::unique_ptr<ApacheServer> server(new ApacheServer(root, port, 0));
  if (!server->Launch(why)) return nullptr;
  return server;
}

namespace {

/// Apache with one WebDAV folder under its document root, configured with
/// `rules` inside the folder's section; the folder is made, writable by
/// Apache's workers.
std::unique_ptr<ApacheServer> StartWithFolder(const std::string& folder, const std::string& rules,
                                              std::string& why) {
  // `rules` must be empty or end with a line break, because the closing tag is appended directly.
  // Apache accepts a section for a folder that does not exist, so the folder can be made after the
  // start.
  auto server = ApacheServer::Start(
      "<Directory \"@ROOT@/htdocs/" + folder + "\">\n  Dav On\n" + rules + "</Directory>", why);
  if (!server) return nullptr;
  const fs::path served = server->root() / "htdocs" / folder;
  fs::create_directories(served);
  fs::permissions(served, fs::perms::all);
  return server;
}

}  // namespace

std::unique_ptr<ApacheServer> ApacheServer::StartLoginFolder(const std::string& folder,
                                                             const std::string& realm,
                                                             std::string& why) {
  // Apache opens the user file when a login is checked, not at start-up, so WriteBasicUsers can be
  // called on the running server. The Require line replaces the "all granted" that htdocs would
  // pass down.
  return StartWithFolder(folder,
                         "  AuthType Basic\n"
                         "  AuthName \"" +
                             realm +
                             "\"\n"
                             "  AuthBasicProvider file\n"
                             "  AuthUserFile \"@ROOT@/basic.users\"\n"
                             "  Require valid-user\n",
                         why);
}

std::unique_ptr<ApacheServer> ApacheServer::StartDavFolder(const std::string& folder,
                                                           std::string& why) {
  // With no rules of its own the folder inherits "Require all granted" from the htdocs section.
  return StartWithFolder(folder, "", why);
}

bool ApacheServer::Launch(std::string& why) {
  const std::string conf = (root_ / "apache.conf").string();
  // Apache's own complaints at start-up go to its standard error.
  pid_ = StartPeerProcess(kApache, {"apache2", "-f", conf, "-DFOREGROUND"},
                          (root_ / "console.log").string(), -1, -1, why);
  if (pid_ < 0) {
    pid_ = 0;
    return false;
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    // With WNOHANG this gives 0 while Apache runs and its pid once it has ended, for instance over
    // a bad directive, which saves waiting out the 15 seconds. The child is reaped by then, so
    // pid_ is cleared: the system may give that number to another process.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = 0;
      why = "apache2 stopped at once: " + ErrorLog();
      return false;
    }
    if (WaitForLoopbackPort(port_, 100)) return true;
  }
  // pid_ stays set here, as the process is still running and has to be stopped later.
  why = "apache2 did not come up on port " + std::to_string(port_) + ": " + ErrorLog();
  return false;
}

void ApacheServer::Stop() {
  StopPeerProcess(pid_);
  pid_ = 0;
}

bool ApacheServer::Restart(std::string& why) {
  // The old process must go first, since it holds the port the new one will listen on.
  Stop();
  return Launch(why);
}

ApacheServer::~ApacheServer() {
  // Stopped before the folder goes, as Apache keeps its logs, pid file and locks there.
  StopPeerProcess(pid_);
  std::error_code ignored;  // a folder that cannot be removed only wastes space
  fs::remove_all(root_, ignored);
}

std::string ApacheServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void ApacheServer::WriteFile(const std::string& relative, const std::string& bytes) const {
  // `relative` must not begin with a slash: joining an absolute path would drop root_ and htdocs.
  WriteText(root_ / "htdocs" / relative, bytes);
}

void ApacheServer::WriteScript(const std::string& name, const std::string& text) const {
  const fs::path path = root_ / "cgi-bin" / name;
  WriteText(path, text);
  // WriteText leaves 0644; Apache can run the script only with the execute bits, so this makes it
  // 0755.
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
}

fs::path ApacheServer::WriteBasicUsers(const std::string& user, const std::string& password) const {
  const fs::path path = root_ / "basic.users";
  // "{SHA}" tells Apache that the base64 of a plain SHA-1 follows. The file holds one user;
  // another call replaces it.
  WriteText(path, user + ":{SHA}" + Digest(EVP_sha1(), password, true) + "\n");
  return path;
}

fs::path ApacheServer::WriteDigestUsers(const std::string& realm, const std::string& user,
                                        const std::string& password) const {
  const fs::path path = root_ / "digest.users";
  // The realm is part of the hash, so it must equal the AuthName of the protected section exactly,
  // or the login fails.
  WriteText(path, user + ":" + realm + ":" +
                      Digest(EVP_md5(), user + ":" + realm + ":" + password, false) + "\n");
  return path;
}

std::string ApacheServer::ErrorLog() const {
  std::ostringstream text;
  for (const char* name : {"console.log", "error.log"}) {
    std::ifstream log(root_ / name);
    if (log) text << log.rdbuf();
  }
  return text.str();
}

}  // namespace verdant::testing
