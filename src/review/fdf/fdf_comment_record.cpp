/*
 * Turns a comment's dictionary into the plain record a merge decides on, fetching one entry at a
 * time through the host's object calls. The text and date helpers check an object's type before
 * reading it, so an unusable entry costs only its own field and the rest is still read. The
 * dictionary is only read, never changed.
 */
#include "review/fdf/fdf_comment_record.h"

#include <optional>
#include <string>

#include "core/dates/pdf_date_parser.h"
#include "core/host/host_tables.h"
#include "core/objects/pdf_names.h"
#include "core/text/host_text.h"
#include "review/workflow/utf8_texts.h"

namespace vidadi {

namespace {

ZilObj Entry(ZilObj dict, CachedAtom& key) { return gHost.zil->DictGet(dict, key.Get()); }

/// A text string's text as UTF-8; "" for anything else.
std::string TextOf(ZilObj string) {
  if (gHost.zil->ObjectType(string) != kZilString) return {};
  return ReviewUtf8(CHostText(string, false));
}

/// A date string's date, when it parses.
std::optional<DateTimeRec> DateOf(ZilObj string) {
  if (gHost.zil->ObjectType(string) != kZilString) return std::nullopt;
  std::size_t length = 0;
  char* bytes = gHost.zil->CopyStringBytes(string, &length);
  const std::string text = bytes == nullptr ? std::string() : std::string(bytes, length);
  // The host allocated these bytes, so they go back through its Free, once `text` holds its own
  // copy.
  if (bytes != nullptr) gHost.support->Free(bytes);
  DateTimeRec date{};
  if (text.empty() || !ParseDateString(text.c_str(), date)) return std::nullopt;
  return date;
}

}  // namespace

CommentRecord RecordOfCommentDictionary(ZilObj dict) {
  using namespace pdf_names;
  CommentRecord record;
  if (gHost.zil->ObjectType(dict) != kZilDict) return record;
  const ZilObj page = Entry(dict, gPage);
  if (gHost.zil->ObjectType(page) == kZilInteger) {
    record.key.page = static_cast<std::int32_t>(gHost.zil->IntegerValue(page));
    // Pages count from 0, so the number alone could not tell the first page from no page given.
    record.placed = true;
  }
  record.key.name = TextOf(Entry(dict, gNM));
  record.key.hasName = !record.key.name.empty();
  const ZilObj subtype = Entry(dict, gSubtype);
  if (gHost.zil->ObjectType(subtype) == kZilName) record.subtype = gHost.zil->NameValue(subtype);
  record.author = TextOf(Entry(dict, gT));
  const ZilObj parent = Entry(dict, gIRT);
  // The link is the parent's name, so a reply to a nameless parent is recorded with an empty
  // inReplyTo.
  if (gHost.zil->ObjectType(parent) == kZilDict) record.inReplyTo = TextOf(Entry(parent, gNM));
  record.created = DateOf(Entry(dict, gCreationDate));
  record.modified = DateOf(Entry(dict, gM));
  record.state = TextOf(Entry(dict, gState));
  record.stateModel = TextOf(Entry(dict, gStateModel));
  return record;
}

}  // namespace vidadi
