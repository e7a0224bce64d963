/*
 * Turns a property dictionary into a typed comment and back. Reading moves each entry that fits
 * its typed field out of the dictionary, and what is left over becomes `rest`. Writing starts from
 * `rest` and lays the typed fields that are set over it, so a property that was not understood
 * makes the round trip unchanged.
 */
#include "sync/annots/feed_comment.h"

#include "core/agg/agg_containers.h"
#include "core/host/host_tables.h"
#include "sync/feeds/feed_values.h"

namespace vidadi {

namespace {

/// Kinds that read as a text, as scripts give names and authors.
bool TextLike(AggKind kind) {
  return kind == kAggHostText || kind == kAggText || kind == kAggAtom || kind == kAggInt ||
         kind == kAggDouble;
}

/// Takes the entry out of `entries` when `take` accepts it.
template <typename Take>
void TakeEntry(CAggAtomDict& entries, const char* name, Take take) {
  const auto found = entries.Find(gHost.core->InternAtom(name));
  if (found == entries.end()) return;
  // Erasing depends on the answer of `take`: a refused entry stays in the dictionary and so ends
  // up in `rest`.
  if (take(found->second)) entries.Erase(found);
}

bool TakeText(CAgg& value, std::string& into) {
  if (!TextLike(value.GetKind())) return false;
  // An empty text is refused although its kind fits. With "author" given as "", the field stays
  // empty, the entry stays in `rest`, PutText later skips the field, and ToProperties returns the
  // "" from `rest`.
  into = feeds::Utf8(value);
  return !into.empty();
}

bool TakeDate(CAgg& value, std::optional<DateTimeRec>& into) {
  if (value.GetKind() != kAggDate) return false;
  into = value.AsDateTime();
  return true;
}

void PutText(CAggAtomDict& entries, const char* name, const std::string& text) {
  if (!text.empty()) entries[gHost.core->InternAtom(name)] = feeds::Utf8Value(text);
}

}  // namespace

FeedComment FeedComment::FromProperties(CAgg props) {
  FeedComment comment;
  // Anything but an atom dictionary is dropped here, which gives a comment with no field set and
  // an empty `rest`.
  if (props.GetKind() != kAggAtomDict) props = CAgg();
  CAggAtomDict& entries = props.AsAtomDict();
  TakeEntry(entries, "page", [&](CAgg& value) {
    // Numbers of both kinds are taken as a page. A page given as a text leaves `placed` false and
    // remains in `rest`.
    if (value.GetKind() != kAggInt && value.GetKind() != kAggDouble) return false;
    comment.key.page = value.AsInt();
    comment.placed = true;
    return true;
  });
  TakeEntry(entries, "name", [&](CAgg& value) {
    comment.key.hasName = TakeText(value, comment.key.name);
    return comment.key.hasName;
  });
  TakeEntry(entries, "type", [&](CAgg& value) {
    if (value.GetKind() != kAggAtom) return false;
    comment.subtype = value.AsAtom();
    return true;
  });
  TakeEntry(entries, "author", [&](CAgg& value) { return TakeText(value, comment.author); });
  TakeEntry(entries, "inReplyTo", [&](CAgg& value) { return TakeText(value, comment.inReplyTo); });
  TakeEntry(entries, "creationDate", [&](CAgg& value) { return TakeDate(value, comment.created); });
  TakeEntry(entries, "modDate", [&](CAgg& value) { return TakeDate(value, comment.modified); });
  TakeEntry(entries, "state", [&](CAgg& value) { return TakeText(value, comment.state); });
  TakeEntry(entries, "stateModel",
            [&](CAgg& value) { return TakeText(value, comment.stateModel); });
  // This has to follow the last TakeEntry: `entries` refers into `props`, and an entry still to be
  // taken would otherwise travel along in `rest`.
  comment.rest = std::move(props);
  return comment;
}

CAgg FeedComment::ToProperties() const {
  // `rest` comes first so that a typed field set since then replaces an entry of the same name
  // that was left in it.
  CAgg props = rest;
  if (props.GetKind() != kAggAtomDict) props = CAgg();
  CAggAtomDict& entries = props.AsAtomDict();
  if (placed) entries[gHost.core->InternAtom("page")] = CAgg(key.page);
  if (key.hasName) entries[gHost.core->InternAtom("name")] = feeds::Utf8Value(key.name);
  if (subtype != kNullAtom) entries[gHost.core->InternAtom("type")] = CAgg(subtype);
  PutText(entries, "author", author);
  PutText(entries, "inReplyTo", inReplyTo);
  if (created) entries[gHost.core->InternAtom("creationDate")] = CAgg(*created);
  if (modified) entries[gHost.core->InternAtom("modDate")] = CAgg(*modified);
  PutText(entries, "state", state);
  PutText(entries, "stateModel", stateModel);
  return props;
}

}  // namespace vidadi
