// this.Collab.testSharedReviewComment: a comment's properties written as a
// shared review's feed writes them and read back as a reviewer's copy reads
// them, so that a script sees what its comment becomes on the review server.
#include <cstring>

#include "core/agg/agg.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "core/script/script_aggregate.h"
#include "review/scripting/collab_members.h"
#include "sync/annots/rss_annot_collection.h"
#include "sync/feeds/feed_document.h"
#include "sync/feeds/feed_keys.h"

namespace vidadi {

namespace {

const QSHFTTable& QS() { return *gHost.qshft.table; }

/// Whether the object's property "Feat" holds an object of class "Feat".
bool HoldsFeat(QSHFTContext engine, QSHFTObject object) {
  const QSHFTValue key = QS().NewStringValue(engine, "Feat");
  const QSHFTValue held = QS().NewValue(engine);
  bool feat = false;
  if (object != nullptr && QS().GetPropertyInto(object, key, held) &&
      QS().ValueType(held) == kQSHFTObjectType) {
    const char* className = QS().ClassName(QS().ValueClass(held));
    feat = className != nullptr && std::strcmp(className, "Feat") == 0;
  }
  QS().ReleaseValue(held);
  QS().ReleaseValue(key);
  return feat;
}

}  // namespace

bool TestSharedReviewComment(CollabCall& call) {
  if (!HoldsFeat(call.engine(), call.self())) return call.Fail(kCollabErrGeneral, "Feat");
  if (!call.Parse({{"oComment", ArgKind::kValue, false}})) return false;
  CAgg comment;
  QSValueToCAgg(comment, call.Value(0), false);
  CRSSAnnotCollection written;
  written.AddAnnot(comment);
  CAgg feed;
  feed.AsAtomDict();
  CAgg& items = feed.EntryByAtom(feed_keys::kItems.Get());
  items.AsArray();
  written.WriteItems(items.AsArray());
  ParsedFeed parsed = ParseFeedDocument(WriteFeedDocument(feed));
  if (parsed.feed.GetKind() != kAggAtomDict || !parsed.feed.HasEntryByAtom(feed_keys::kItems.Get()))
    return true;  // the comment did not come back: no result
  CAgg& read = parsed.feed.EntryByAtom(feed_keys::kItems.Get());
  if (read.GetKind() != kAggArray || read.AsArray().size() != 1) return true;
  CRSSAnnotCollection back;
  back.ReadItem(read.AsArray()[0]);
  if (back.comments().size() != 1) return true;
  CAgg returned = back.comments()[0].ToProperties();
  CAggToQSValue(call.result(), returned);
  return true;
}

}  // namespace vidadi
