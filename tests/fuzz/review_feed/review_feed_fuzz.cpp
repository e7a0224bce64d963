// A shared review's feed as another reviewer's copy (or a server that lies) publishes it: each
// item read into the comment it carries, as the review's store reads them. The comments read
// are published again as a feed, and reading that feed gives back as many comments: a comment
// that does not survive its own publishing is lost for every other reviewer.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "sync/annots/rss_annot_collection.h"
#include "sync/feeds/feed_document.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/live_host_fuzz.h"

namespace {

using namespace vidadi;

/// Reads every item of a feed document into the collection, as the review's store does: an
/// item it cannot read adds nothing.
void ReadComments(const std::string& document, CRSSAnnotCollection& into) {
  ParsedFeed parsed = ParseFeedDocument(document);
  if (parsed.feed.GetKind() == kAggEmpty || !parsed.feed.HasEntryByAtom(feed_keys::kItems.Get()))
    return;
  CAgg& items = parsed.feed.EntryByAtom(feed_keys::kItems.Get());
  if (items.GetKind() != kAggArray) return;
  for (CAgg& item : items.AsArray()) CatchHostError([&] { into.ReadItem(item); });
}

/// The feed document the comments make when published.
std::string Publish(CRSSAnnotCollection& comments, std::size_t& published) {
  CAgg feed;
  feed.AsAtomDict();
  feeds::SetText(feed, feed_keys::kTitle, "Comments");
  CAgg& items = feed.EntryByAtom(feed_keys::kItems.Get());
  CAggArray& list = items.AsArray();
  comments.WriteItems(list);
  published = list.size();
  return WriteFeedDocument(feed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzzing::InputText(data, size);
  const std::int32_t error = CatchHostError([&] {
    CRSSAnnotCollection read;
    ReadComments(bytes, read);
    if (read.comments().empty()) return;
    CRSSAnnotCollection comments;
    for (FeedComment& comment : read.comments()) comments.AddComment(comment);
    std::size_t published = 0;
    const std::string document = Publish(comments, published);
    CRSSAnnotCollection again;
    ReadComments(document, again);
    if (again.comments().size() != published)
      std::fprintf(stderr, "%zu comments published, %zu read back from:\n%s\n", published,
                   again.comments().size(), document.c_str());
    FUZZ_CHECK(again.comments().size() == published);
  });
  (void)error;  // a host error raised while reading is a refusal, and a refusal is fine
  return 0;
}
