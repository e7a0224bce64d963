/*
 * Runs a Python SMTP server as a child process and reads what it leaves in a temporary folder.
 * Start checks the tools, picks a port, makes a certificate if TLS is wanted, launches the script
 * and returns once the port accepts connections. The script and this code share no channel but
 * that folder: a message is a numbered .eml file with a .json envelope beside it.
 * ParseReceivedMail needs no running server; it hands the bytes to a second script and rebuilds
 * the mail from the files that script writes.
 */
#include "tests/support/mail_server.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/loopback_port.h"
#include "tests/support/peer_process.h"

namespace verdant::testing {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kStartTimeoutMs = 10000;
constexpr int kKeyBits = 2048;
// 172800 seconds; with the start set an hour back in MakeCertificate, the certificate covers 49
// hours.
constexpr long kValidSeconds = 2L * 24 * 3600;

// A file that cannot be opened reads as "", which is how Message and Envelope answer for a number
// that does not exist.
std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  if (file) bytes << file.rdbuf();
  return bytes.str();
}

// Makes a deleter type out of an OpenSSL free function, so a unique_ptr need not carry a function
// pointer.
template <typename T, void (*Free)(T*)>
struct Freed {
  void operator()(T* p) const { Free(p); }
};

/// A self-signed certificate for 127.0.0.1 and localhost, and its key.
bool MakeCertificate(const fs::path& certificate, const fs::path& key, std::string& why) {
  std::unique_ptr<EVP_PKEY, Freed<EVP_PKEY, EVP_PKEY_free>> pkey(EVP_RSA_gen(kKeyBits));
  std::unique_ptr<X509, Freed<X509, X509_free>> cert(X509_new());
  if (!pkey || !cert) {
    why = "OpenSSL cannot make a key for the mail server's certificate";
    return false;
  }
  // The version field counts from zero: 2 means X.509 v3, which extensions need.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), static_cast<long>(::getpid()));
  // Starts an hour in the past, so a peer whose clock runs slightly behind still accepts it.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidSeconds);
  X509_set_pubkey(cert.get(), pkey.get());
  // Points into the certificate, which keeps ownership; it must not be freed here.
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer equal to subject, together with signing by its own key, makes the certificate
  // self-signed.
  X509_set_issuer_name(cert.get(), name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
  // Clients match the host against the alternative names, where an IP address needs an IP entry of
  // its own. CA:TRUE lets a test trust this one certificate as its authority.
  for (const auto& [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
                                   std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (extension == nullptr) continue;
    // X509_add_ext stores a copy, so the extension made here is still ours to free.
    X509_add_ext(cert.get(), extension, -1);
    X509_EXTENSION_free(extension);
  }
  // Signing comes last because the signature covers the fields and extensions set above.
  if (X509_sign(cert.get(), pkey.get(), EVP_sha256()) == 0) {
    why = "OpenSSL cannot sign the mail server's certificate";
    return false;
  }
  FILE* out = std::fopen(certificate.c_str(), "w");
  // The comma expression sets `why` and then yields false.
  if (out == nullptr) return why = "cannot write " + certificate.string(), false;
  PEM_write_X509(out, cert.get());
  std::fclose(out);
  out = std::fopen(key.c_str(), "w");
  if (out == nullptr) return why = "cannot write " + key.string(), false;
  // No cipher is given, so the key is written unencrypted and the server needs no passphrase to
  // load it.
  PEM_write_PrivateKey(out, pkey.get(), nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
  return true;
}

// These words are the script's mode argument, so a change here needs the same change in
// mail_server.py.
const char* ModeName(MailServerMode mode) {
  switch (mode) {
    case MailServerMode::kAccept:
      return "accept";
    case MailServerMode::kRefuse:
      return "refuse";
    case MailServerMode::kDrop:
      return "drop";
    case MailServerMode::kSilent:
      return "silent";
  }
  // Reached for a value outside the enumerators; the switch has no default, so compilers can warn
  // when a new mode lacks a case.
  return "accept";
}

/// A new folder under the temporary one.
std::string NewFolder(const char* prefix, std::string& why) {
  std::string pattern = (fs::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  // mkdtemp fills in the X's in place; an empty result tells the caller of failure, with the
  // reason in `why`.
  if (::mkdtemp(pattern.data()) == nullptr) {
    why = "cannot make a folder: " + std::string(std::strerror(errno));
    return {};
  }
  return pattern;
}

}  // namespace

std::unique_ptr<MailServer> MailServer::Start(const MailServerOptions& options, std::string& why) {
  if (::access(kPython, X_OK) != 0) {
    why = "python3 is not installed (package python3)";
    return nullptr;
  }
  // Tries the import in the same interpreter that will run the server, so a missing module is
  // reported by name rather than as a start-up time-out.
  if (std::system((std::string(kPython) + " -c 'import aiosmtpd' >/dev/null 2>&1").c_str()) != 0) {
    why = "aiosmtpd is missing (Debian package python3-aiosmtpd, in packages.txt)";
    return nullptr;
  }
  // The constructor is private, which rules out make_unique. From here on a failed step destroys
  // the object, and its destructor copes with an unset pid or folder.
  std::unique_ptr<MailServer> server(new MailServer);
  server->folder_ = NewFolder("vidadi-mail-", why);
  if (server->folder_.empty()) return nullptr;
  server->port_ = FreeLoopbackPort();
  if (server->port_ == 0) {
    why = "no free loopback port for the mail server";
    return nullptr;
  }
  std::vector<std::string> argv{"python3", VIDADI_SOURCE_DIR "/tests/support/mail_server.py",
                                std::to_string(server->port_), server->folder_.string(),
                                ModeName(options.mode)};
  if (options.starttls || options.tls) {
    const fs::path pem = server->folder_ / "server.pem";
    const fs::path key = server->folder_ / "server.key";
    if (!MakeCertificate(pem, key, why)) return nullptr;
    server->certificate_ = pem;
    // With both options set, TLS from the first byte wins over STARTTLS.
    argv.insert(argv.end(), {options.tls ? "--tls" : "--starttls", pem.string(), key.string()});
  }
  if (!options.account.empty())
    argv.insert(argv.end(), {"--login", options.account, options.password});
  if (options.answerDelaySeconds > 0)
    argv.insert(argv.end(), {"--delay", std::to_string(options.answerDelaySeconds)});
  const std::string log = (server->folder_ / "server.log").string();
  server->pid_ = StartPeerProcess(kPython, argv, log, -1, -1, why);
  if (server->pid_ < 0) return nullptr;
  // The process existing is not enough: Python still has to load and bind, and a test that
  // connected earlier would be refused.
  if (!WaitForLoopbackPort(server->port_, kStartTimeoutMs)) {
    // The log is quoted in the reason because the destructor removes it with the folder.
    why = "the mail server did not come up on port " + std::to_string(server->port_) + ": " +
          ReadFile(log);
    return nullptr;
  }
  return server;
}

MailServer::~MailServer() {
  // Stopped before its folder is removed, so the server does not write into a folder that is going
  // away.
  if (pid_ > 0) StopPeerProcess(pid_);
  std::error_code ignored;  // a folder left behind only wastes space
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

int MailServer::MessageCount() const {
  // Relies on numbering from 1 without gaps: with mail-1 and mail-2 present the answer is 2, and a
  // mail-4 would not count until mail-3 exists.
  int count = 0;
  while (fs::exists(folder_ / ("mail-" + std::to_string(count + 1) + ".eml"))) ++count;
  return count;
}

bool MailServer::WaitForMessages(int count, int timeoutMs) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Counts before looking at the clock, so messages already there succeed even with a time-out of
  // 0.
  while (MessageCount() < count) {
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::string MailServer::Message(int number) const {
  return ReadFile(folder_ / ("mail-" + std::to_string(number) + ".eml"));
}

std::string MailServer::Envelope(int number) const {
  return ReadFile(folder_ / ("mail-" + std::to_string(number) + ".json"));
}

std::string ReceivedMail::Header(const std::string& name) const {
  const auto same = [&](const std::string& other) {
    // The sizes are compared first because std::equal takes its length from `other` and would
    // otherwise read past the end of `name`.
    return other.size() == name.size() &&
           std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
             // tolower is undefined for negative values, which a plain char may hold, hence the
             // cast.
             return std::tolower(static_cast<unsigned char>(a)) ==
                    std::tolower(static_cast<unsigned char>(b));
           });
  };
  for (const auto& [key, value] : headers)
    if (same(key)) return value;
  return {};
}

// Tells a header that is present but empty from a missing one; Header answers "" for both.
bool ReceivedMail::HasHeader(const std::string& name) const {
  const std::string lower = [&] {
    std::string text = name;
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  }();
  return std::any_of(headers.begin(), headers.end(), [&](const auto& entry) {
    std::string key = entry.first;
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key == lower;
  });
}

ReceivedMail ParseReceivedMail(const std::string& message) {
  std::string why;
  const std::string folder = NewFolder("vidadi-mail-parts-", why);
  if (folder.empty()) throw std::runtime_error(why);
  const fs::path source = fs::path(folder) / "message.eml";
  // The temporary stream closes at the end of this statement, so the bytes are on file before the
  // script opens it.
  std::ofstream(source, std::ios::binary) << message;
  const std::string command = std::string(kPython) +
                              " '" VIDADI_SOURCE_DIR "/tests/support/mail_parts.py' '" +
                              source.string() + "' '" + folder + "' 2>'" + folder + "/errors'";
  const int status = std::system(command.c_str());
  ReceivedMail mail;
  // Read before the folder is removed, since the exception text needs it.
  const std::string errors = ReadFile(fs::path(folder) / "errors");
  if (status != 0) {
    fs::remove_all(folder);
    throw std::runtime_error("the received mail cannot be parsed: " + errors);
  }
  std::istringstream headers(ReadFile(fs::path(folder) / "headers"));
  for (std::string line; std::getline(headers, line);) {
    // Splits at the first tab, so "Subject", a tab and "Hello" give that name and value; later
    // tabs stay in the value.
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos)
      mail.headers.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  mail.body = ReadFile(fs::path(folder) / "body");
  std::istringstream listing(ReadFile(fs::path(folder) / "attachments"));
  for (std::string line; std::getline(listing, line);) {
    const std::size_t first = line.find('\t');
    // Without a first tab, npos + 1 wraps to 0 and this search finds nothing either; the line is
    // then skipped.
    const std::size_t second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    ReceivedAttachment attachment;
    // For "1", "report.pdf" and "application/pdf" parted by tabs, first is 1 and second is 12: the
    // name is 10 characters from 2, the type starts at 13, and the bytes come from attachment-1.
    attachment.name = line.substr(first + 1, second - first - 1);
    attachment.type = line.substr(second + 1);
    attachment.bytes = ReadFile(fs::path(folder) / ("attachment-" + line.substr(0, first)));
    mail.attachments.push_back(std::move(attachment));
  }
  fs::remove_all(folder);
  return mail;
}

}  // namespace verdant::testing
