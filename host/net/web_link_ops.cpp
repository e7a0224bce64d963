#include "host/net/web_link_ops.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

#include "host/runtime/core/host_errors.h"

extern char** environ;

namespace verdant {

namespace {

constexpr const char* kOperation = "WebLink.OpenURL";
// The desktop's opener of URLs, found on the PATH.
constexpr const char* kOpener = "xdg-open";

struct UrlCleanup {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

}  // namespace

std::string BrowsableURL(const std::string& url) {
  std::unique_ptr<CURLU, UrlCleanup> parts(curl_url());
  if (!parts || curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return {};
  char* scheme = nullptr;
  if (curl_url_get(parts.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK) return {};
  const std::string kind = scheme;
  curl_free(scheme);
  if (kind != "http" && kind != "https" && kind != "file") return {};
  char* whole = nullptr;
  if (curl_url_get(parts.get(), CURLUPART_URL, &whole, 0) != CURLUE_OK) return {};
  std::string written = whole;
  curl_free(whole);
  return written;
}

void OpenURLInBrowser(VXDoc, const char* url, std::int32_t, const WebLinkOpenOptions* options) {
  GuardHostOp(kOperation, [&] {
    if (options != nullptr && options->size != static_cast<std::int32_t>(sizeof *options))
      RaiseError(kErrBadParameter, std::string(kOperation) + ": not an options record");
    // Only web and file addresses, as the parser writes them: the opener is
    // never handed an option or another scheme's handler.
    const std::string address = url != nullptr ? BrowsableURL(url) : std::string();
    if (address.empty())
      RaiseError(kErrBadParameter, std::string(kOperation) + ": \"" + (url ? url : "") +
                                       "\" is no http:, https: or file: URL");
    std::string program = kOpener;
    char* argv[] = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, kOpener, nullptr, nullptr, argv, environ);
    if (failed != 0)
      RaiseError(kErrGeneral, std::string(kOperation) + ": no program can open " + address + " (" +
                                  kOpener + ": " + std::strerror(failed) + ")");
    // The opener may stay as long as the browser: reap it whenever it ends.
    std::thread([child] {
      int status = 0;
      while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  });
}

}  // namespace verdant
