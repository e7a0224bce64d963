#include "review/comparison/comment_record.h"

#include "core/agg/agg_containers.h"
#include "core/dates/local_time.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "model/props/property_names.h"
#include "review/workflow/utf8_texts.h"

namespace vidadi {

namespace {

using namespace property_names;

/// Kinds that read as a text, as scripts and feeds give names and authors.
bool TextLike(AggKind kind) {
  return kind == kAggHostText || kind == kAggText || kind == kAggAtom || kind == kAggInt ||
         kind == kAggDouble;
}

/// Takes the entry out of `entries` when `take` accepts it (and so keeps it
/// in the record's field); otherwise it stays among the rest.
template <typename Take>
void TakeEntry(CAggAtomDict& entries, CachedAtom& atom, Take take) {
  const auto found = entries.Find(atom.Get());
  if (found == entries.end()) return;
  if (take(found->second)) entries.Erase(found);
}

/// An empty text stays among the rest: written back, it is there as it was
/// (an author given as "" is not one left out, which the factory would fill).
bool TakeText(CAgg& value, std::string& into) {
  if (!TextLike(value.GetKind())) return false;
  CAgg copy = value;
  into = ReviewUtf8(CHostText(copy.AsTextString()));
  return !into.empty();
}

bool TakeDate(CAgg& value, std::optional<DateTimeRec>& into) {
  if (value.GetKind() != kAggDate) return false;
  into = value.AsDateTime();
  return true;
}

void PutText(CAggAtomDict& entries, CachedAtom& atom, const std::string& text) {
  if (!text.empty()) entries[atom.Get()] = CAgg(ReviewText(text));
}

}  // namespace

CommentRecord CommentRecord::FromProperties(CAgg props) {
  CommentRecord record;
  if (props.GetKind() != kAggAtomDict) {
    // Not a comment's properties: carried along as they are.
    record.rest = std::move(props);
    return record;
  }
  CAggAtomDict& entries = props.AsAtomDict();
  TakeEntry(entries, gPage, [&](CAgg& value) {
    if (value.GetKind() != kAggInt && value.GetKind() != kAggDouble) return false;
    record.key.page = value.AsInt();
    record.placed = true;
    return true;
  });
  TakeEntry(entries, gName, [&](CAgg& value) {
    record.key.hasName = TakeText(value, record.key.name);
    return record.key.hasName;
  });
  TakeEntry(entries, gType, [&](CAgg& value) {
    if (value.GetKind() != kAggAtom) return false;
    record.subtype = value.AsAtom();
    return true;
  });
  TakeEntry(entries, gAuthor, [&](CAgg& value) { return TakeText(value, record.author); });
  TakeEntry(entries, gInReplyTo, [&](CAgg& value) { return TakeText(value, record.inReplyTo); });
  TakeEntry(entries, gCreationDate, [&](CAgg& value) { return TakeDate(value, record.created); });
  TakeEntry(entries, gModDate, [&](CAgg& value) { return TakeDate(value, record.modified); });
  TakeEntry(entries, gState, [&](CAgg& value) { return TakeText(value, record.state); });
  TakeEntry(entries, gStateModel, [&](CAgg& value) { return TakeText(value, record.stateModel); });
  record.rest = std::move(props);
  return record;
}

CAgg CommentRecord::ToProperties() const {
  CAgg props = rest;
  if (props.GetKind() == kAggEmpty) props.AsAtomDict();
  if (props.GetKind() != kAggAtomDict) return props;
  CAggAtomDict& entries = props.AsAtomDict();
  if (placed) entries[gPage.Get()] = CAgg(key.page);
  if (key.hasName) entries[gName.Get()] = CAgg(ReviewText(key.name));
  if (subtype != kNullAtom) entries[gType.Get()] = CAgg(subtype);
  PutText(entries, gAuthor, author);
  PutText(entries, gInReplyTo, inReplyTo);
  if (created) entries[gCreationDate.Get()] = CAgg(*created);
  if (modified) entries[gModDate.Get()] = CAgg(*modified);
  PutText(entries, gState, state);
  PutText(entries, gStateModel, stateModel);
  return props;
}

std::int64_t ModDateDifference(const CommentRecord& a, const CommentRecord& b) {
  if (!a.modified || !b.modified) return 0;
  // Most compared dates are one date twice; the library's conversion is slow.
  if (*a.modified == *b.modified) return 0;
  return SecondsBetweenDateTimes(*a.modified, *b.modified);
}

}  // namespace vidadi
