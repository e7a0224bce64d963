#include "synchronizer/feed_upload.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "synchronizer/feed_merge.h"

namespace korvo {

namespace {

/// A weak ETag says the file changed within the last second; it can be
/// compared only once that second is over.
constexpr auto kWeakTagWait = std::chrono::milliseconds(1100);
constexpr auto kWaitStep = std::chrono::milliseconds(50);

bool IsWeak(const std::string& etag) { return etag.rfind("W/", 0) == 0; }

void Log(const std::string& url, const std::string& what) {
  std::fprintf(stderr, "KorvoResourceSynchronizer: %s: %s\n", url.c_str(), what.c_str());
}

/// Waits, unless the program is leaving; false when it is.
bool Pause(std::chrono::milliseconds wait, const std::atomic<bool>* abort) {
  for (auto left = wait; left.count() > 0; left -= kWaitStep) {
    if (abort != nullptr && abort->load()) return false;
    std::this_thread::sleep_for(kWaitStep);
  }
  return abort == nullptr || !abort->load();
}

}  // namespace

TransferResult UploadPublished(Transfer& transfer, const std::string& url, const std::string& bytes,
                               const Login& login, const std::string& keptFolder,
                               const std::map<std::string, std::string>& lastSeen,
                               const std::atomic<bool>* abort, Uploaded& written) {
  const PublishedFeed published = ReadPublishedFeed(bytes);
  written.merged = published.merges;
  if (!published.merges) {
    written.bytes = bytes;
    return transfer.Put(url, bytes, login, keptFolder);
  }
  TransferResult sent;
  for (int round = 0; round < kMergeRounds; ++round) {
    TransferResult server = transfer.Read(url, login);
    std::string condition;
    if (server.status == 404 || server.status == 410) {
      // Nothing there (a feed removed, a review begun): nothing to merge,
      // and nothing taken for deleted elsewhere.
      written.bytes = published.bytes;
      condition = "If-None-Match: *";
    } else if (server.status == 200) {
      if (IsWeak(server.etag) && round + 1 < kMergeRounds) {
        if (!Pause(kWeakTagWait, abort)) break;
        continue;
      }
      const MergedFeed merged = MergeServerCopy(published, server.body, lastSeen);
      if (!merged.ok) Log(url, "the server's copy is not a well-formed feed; it is replaced");
      if (merged.kept > 0)
        Log(url, "kept " + std::to_string(merged.kept) +
                     " comments of the server's copy that this publish did not have");
      if (merged.dropped > 0)
        Log(url, "left out " + std::to_string(merged.dropped) +
                     " comments that were deleted elsewhere since this copy saw them");
      written.bytes = merged.ok ? merged.bytes : published.bytes;
      // A server that gives no usable ETag is written without a condition.
      if (!server.etag.empty() && !IsWeak(server.etag)) condition = "If-Match: " + server.etag;
    } else {
      // Never written blind: what the server holds may be comments this
      // copy has not seen.
      if (server.status != 401)
        server.error =
            "its copy could not be read before writing (" +
            (server.status == 0 ? server.error : "status " + std::to_string(server.status)) + ")";
      return server;
    }
    sent = transfer.Put(url, written.bytes, login, keptFolder, condition);
    if (sent.status != 412) return sent;
    Log(url, "written by someone else meanwhile; read and merged again");
  }
  sent.error = sent.status == 412 ? "its copy kept changing while it was written"
                                  : "the program was leaving";
  return sent;
}

}  // namespace korvo
