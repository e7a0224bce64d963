/*
 * Fetches a PDF document from a web address into a new folder while the constructor waits, and
 * removes that folder in the destructor. Fetch follows redirections, insists on status 200, then
 * writes the blocks as they arrive while looking for a PDF header in the first of them. An empty
 * failure_ is what marks success: each way out that fails fills it, and the constructor then
 * deletes whatever was written.
 */
#include "host/app/online_document.h"

#include "host/desktop/window_mode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "host/net/conduit_urls.h"
#include "host/net/http_transfer.h"
#include "host/net/web_copies.h"
#include "host/runtime/core/host_errors.h"

namespace verdant {

namespace {

// Counts the redirections followed, so up to six requests are made; a sixth redirection is the
// failure.
constexpr int kMostRedirections = 5;
constexpr std::uint32_t kConnectMs = 30000;
constexpr std::uint32_t kSilenceMs = 60000;
constexpr int kWaitMs = 200;
// Enough of a reply to find a PDF header in: the first kilobyte and a version.
constexpr std::size_t kHeadBytes = 1024 + 6;

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: tolower is undefined for a negative char.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// The first header of that name wins. A missing one gives the same empty text as an empty one.
std::string HeaderValue(const std::vector<HttpReplyHeader>& headers, std::string_view name) {
  for (const HttpReplyHeader& header : headers)
    if (EqualsNoCase(header.name, name)) return header.value;
  return {};
}

/// The address a redirection names, made whole against the one asked.
std::string Resolved(const std::string& base, const std::string& location) {
  std::vector<char> buffer(base.size() + location.size() + 256);
  std::size_t size = buffer.size();
  std::size_t length = 0;
  if (CombineURL(base.c_str(), location.c_str(), buffer.data(), &size, &length) != 0) return {};
  // An empty result makes Fetch give up on the redirection.
  return std::string(buffer.data(), std::min(length, buffer.size()));
}

std::shared_ptr<HttpTransfer> Ask(const std::string& url) {
  HttpRequestSpec spec;
  spec.url = url;
  spec.verb = "GET";
  spec.headers = {"Accept: application/pdf, */*;q=0.5"};
  spec.settings.userAgent = "verdant";
  spec.settings.connectMs = kConnectMs;
  spec.settings.transferMs = kSilenceMs;
  return HttpTransfer::Start(std::move(spec));
}

void WaitFor(HttpTransfer& transfer, bool (HttpTransfer::*ready)()) {
  for (;;) {
    // Read before the test: a change that comes between the test and the wait then leaves `seen`
    // out of date instead of going unnoticed.
    const std::uint64_t seen = transfer.Changes();
    if ((transfer.*ready)()) return;
    transfer.WaitForChange(seen, kWaitMs);
  }
}

}  // namespace

OnlineDocument::OnlineDocument(const std::string& url) {
  Fetch(url);
  if (!failure_.empty() && !folder_.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    // Leaves the destructor nothing to remove.
    folder_.clear();
  }
  // The copy stands for the document at its address (the one asked for,
  // which the review's invitation names, also when the server redirects).
  if (failure_.empty()) NoteOnlineCopy(path_.string(), url);
}

OnlineDocument::~OnlineDocument() {
  if (folder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

void OnlineDocument::Fetch(const std::string& url) {
  // Messages name the address asked for, also when a redirected one failed.
  const std::string asked = "cannot fetch " + url + ": ";
  if (!web_copies::IsWebAddress(url)) {
    failure_ = asked + "not a web address";
    return;
  }
  std::string current = url;
  std::shared_ptr<HttpTransfer> transfer;
  for (int redirections = 0;; ++redirections) {
    transfer = Ask(current);
    WaitFor(*transfer, &HttpTransfer::HeadersKnown);
    if (transfer->NetworkError() != 0) {
      failure_ = asked + transfer->ErrorText();
      return;
    }
    const std::int32_t status = transfer->Status();
    // 304 is no redirection; it falls through to the status test and fails there.
    if (status >= 300 && status < 400 && status != 304) {
      const std::string next = Resolved(current, HeaderValue(transfer->Headers(), "location"));
      transfer->Cancel();
      // The new address must pass the same test as the first, so a server cannot lead the fetch to
      // another kind of address.
      if (next.empty() || !web_copies::IsWebAddress(next)) {
        failure_ = asked + "the server sends it elsewhere, to no web address";
        return;
      }
      if (redirections == kMostRedirections) {
        failure_ = asked + "the server sends it elsewhere too many times";
        return;
      }
      current = next;
      continue;
    }
    if (status != 200) {
      transfer->Cancel();
      failure_ = asked + "the server answered " + std::to_string(status);
      return;
    }
    break;
  }

  // In this run's folder, which a later start sweeps away should this run
  // end without removing its copy.
  std::filesystem::path root;
  // A HostError becomes a failure() text here rather than leaving the constructor.
  try {
    const StHostFrame frame;
    root = web_copies::RunFolder("online");
  } catch (const HostError& error) {
    transfer->Cancel();
    failure_ = asked + error.detail();
    return;
  }
  std::string pattern = (root / "XXXXXX").string();
  // mkdtemp writes the name it chose over the X's in `pattern` and makes the folder for this user
  // alone.
  if (mkdtemp(pattern.data()) == nullptr) {
    transfer->Cancel();
    failure_ = asked + "cannot make a folder in " + root.string();
    return;
  }
  // Set only once the folder exists, so a failure before this point removes nothing.
  folder_ = pattern;
  // The name comes from the last address, after redirections, while the copy is noted under the
  // one asked for.
  path_ = folder_ / web_copies::SafeFileName(current);
  std::ofstream file(path_, std::ios::binary | std::ios::trunc);
  if (!file) {
    transfer->Cancel();
    failure_ = asked + "cannot write " + path_.string();
    return;
  }

  std::string head;
  bool isPDF = false;
  std::vector<char> block(64 * 1024);
  for (;;) {
    const std::uint64_t seen = transfer->Changes();
    const std::size_t count = transfer->TakeBytes(block.data(), block.size());
    if (count > 0) {
      if (!isPDF) {
        // Blocks may be small, so the head is gathered over several: after 600 bytes without a
        // header the search goes on, after 1200 it is past the 1030 allowed and the reply is given
        // up.
        head.append(block.data(), std::min(count, kHeadBytes));
        isPDF = web_copies::HasPdfHeader(head);
        if (!isPDF && head.size() >= kHeadBytes) break;
      }
      file.write(block.data(), static_cast<std::streamsize>(count));
      if (!file) {
        transfer->Cancel();
        failure_ = asked + "cannot write " + path_.string();
        return;
      }
      continue;
    }
    // Bytes may arrive after TakeBytes came back empty, so the end of the transfer alone does not
    // end the loop.
    if (transfer->Finished() && !transfer->HasBytes()) break;
    transfer->WaitForChange(seen, kWaitMs);
  }
  if (!isPDF) {
    transfer->Cancel();
    const std::string type = HeaderValue(transfer->Headers(), "content-type");
    failure_ =
        asked + "it is no PDF document" + (type.empty() ? "" : " (the server sent " + type + ")");
    return;
  }
  // A connection lost midway leaves a file that starts as a PDF but is cut short, so it counts as
  // failed.
  if (transfer->NetworkError() != 0) {
    failure_ = asked + transfer->ErrorText();
    return;
  }
  // Closing writes out what the stream still buffers, so a full disk may show only here.
  file.close();
  if (!file) failure_ = asked + "cannot write " + path_.string();
}

}  // namespace verdant
