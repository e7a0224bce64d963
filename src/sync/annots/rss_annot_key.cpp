/*
 * Builds the page-and-name key from a comment's property dictionary, on a copy of it; a record
 * without a page returns false with the caller's key left as it was.
 */
#include "sync/annots/rss_annot_key.h"

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "sync/feeds/feed_values.h"

namespace vidadi {

bool AnnotKeyOf(const CAgg& record, AnnotKey& out) {
  CAgg copy = record;
  if (copy.GetKind() != kAggAtomDict || !copy.HasEntryByName("page")) return false;
  CAgg page = copy.EntryByName("page");
  out.page = page.AsInt();
  out.hasName = copy.HasEntryByName("name");
  out.name.clear();
  if (out.hasName) {
    out.name = feeds::Utf8(copy.EntryByName("name"));
  }
  return true;
}

}  // namespace vidadi
