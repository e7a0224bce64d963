/*
 * Routes a link by its text, either to the host's web link service as written or, percent-decoded,
 * to the view's command handler.
 */
#include "net/http/open_link_url.h"

#include <cstring>
#include <string_view>

#include "core/files/url_parts.h"
#include "core/host/host_tables.h"
#include "core/text/percent_coding.h"

namespace vidadi {

namespace {

constexpr std::string_view kAppScheme = "verdant:";
constexpr const char* kNewWindow = "_blank";

}  // namespace

void OpenLinkURL(const char* url) {
  if (url == nullptr) return;
  const std::string_view text = url;
  if (text.size() > kAppScheme.size() && !text.starts_with(kAppScheme)) {
    // The split only checks the form and the kind of the address; its parts are not used to build
    // what the browser opens.
    URLParts parts;
    if (SplitURL(url, &parts) != kURLOk) return;
    if (parts.kind != URLKind::kHttp && parts.kind != URLKind::kHttps &&
        parts.kind != URLKind::kFile)
      return;
    WebLinkOpenOptions options;
    options.target = kNewWindow;
    gHost.webLink->OpenURL(nullptr, url, 0, &options);
    return;
  }
  std::size_t length = 0;
  char* decoded = PercentDecode(url, text.size(), &length);
  if (decoded == nullptr) return;
  // The handler may raise; the block goes either way.
  struct Freed {
    char* block;
    ~Freed() { gHost.support->Free(block); }
  } freed{decoded};
  // The scheme is passed along: "verdant:a%20b" arrives as "verdant:a b".
  gHost.verdViewUI->HandleAppURL(decoded);
}

}  // namespace vidadi
