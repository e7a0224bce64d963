// A comment record keeps every property of the bag it was made of: the
// typed fields come back under their names, the rest as it was, and a value
// of an unexpected kind is carried, not dropped or made up.
#include <gtest/gtest.h>

#include <string>

#include "core/agg/agg.h"
#include "core/host/host_tables.h"
#include "core/text/host_text.h"
#include "review/comparison/comment_record.h"
#include "review/workflow/utf8_texts.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
CAgg T(const char* text) { return CAgg(CHostText(text, HostTextForm::kPDFText)); }

std::string TextOf(CAgg& props, const char* key) {
  if (!props.HasEntryByAtom(A(key))) return "(none)";
  CAgg value = props.EntryByAtom(A(key));
  if (value.GetKind() != kAggHostText && value.GetKind() != kAggText) return "(not a text)";
  return ReviewUtf8(CHostText(value.AsTextString()));
}

DateTimeRec Date(std::int16_t day) {
  DateTimeRec date{};
  date.year = 2026;
  date.month = 12;
  date.day = day;
  date.hour = 10;
  return date;
}

TEST(CommentRecord, TakesItsFieldsFromTheBagAndGivesEveryPropertyBack) {
  verdant::testing::LiveHost();
  CAgg props;
  props.AsAtomDict();
  props.EntryByAtom(A("type")) = CAgg(A("Square"));
  props.EntryByAtom(A("page")) = CAgg(2.0);  // a script's number
  props.EntryByAtom(A("name")) = CAgg(ReviewText("n\xC3\xA9-1"));
  props.EntryByAtom(A("author")) = T("Ann Lee <ann@example.org>");
  props.EntryByAtom(A("inReplyTo")) = T("parent");
  props.EntryByAtom(A("creationDate")) = CAgg(Date(1));
  props.EntryByAtom(A("modDate")) = CAgg(Date(2));
  props.EntryByAtom(A("state")) = T("Accepted");
  props.EntryByAtom(A("stateModel")) = T("Review");
  props.EntryByAtom(A("contents")) = T("a note");
  props.EntryByAtom(A("rect")) = CAgg(FixedRect{});

  CommentRecord record = CommentRecord::FromProperties(props);
  EXPECT_TRUE(record.placed);
  EXPECT_EQ(record.page(), 2);
  EXPECT_EQ(record.name(), "n\xC3\xA9-1");
  EXPECT_EQ(record.subtype, A("Square"));
  EXPECT_EQ(record.author, "Ann Lee <ann@example.org>");
  EXPECT_EQ(record.inReplyTo, "parent");
  ASSERT_TRUE(record.created && record.modified);
  EXPECT_EQ(record.modified->day, 2);
  EXPECT_EQ(record.state, "Accepted");
  EXPECT_EQ(record.stateModel, "Review");
  EXPECT_EQ(record.rest.AsAtomDict().size(), 2u) << "only contents and rect are untyped";

  CAgg back = record.ToProperties();
  EXPECT_EQ(back.AsAtomDict().size(), props.AsAtomDict().size());
  for (const char* key : {"name", "author", "inReplyTo", "state", "stateModel", "contents"})
    EXPECT_EQ(TextOf(back, key), TextOf(props, key)) << key;
  EXPECT_EQ(CAgg(back.EntryByAtom(A("page"))).AsInt(), 2);
  EXPECT_TRUE(back.EntryByAtom(A("modDate")) == props.EntryByAtom(A("modDate")));
  EXPECT_TRUE(back.EntryByAtom(A("rect")) == props.EntryByAtom(A("rect")));
}

TEST(CommentRecord, CarriesValuesOfAnotherKindAsTheyCame) {
  verdant::testing::LiveHost();
  struct Case {
    const char* key;
    CAgg value;
    const char* shown;  // the text of the entry after the round trip
  };
  for (const Case& c :
       {Case{"author", T(""), ""},  // not "none": the factory would sign it
        Case{"modDate", T("yesterday"), "yesterday"}, Case{"inReplyTo", T(""), ""}}) {
    SCOPED_TRACE(c.key);
    CAgg props;
    props.AsAtomDict();
    props.EntryByAtom(A("page")) = CAgg(std::int32_t{0});
    props.EntryByAtom(A(c.key)) = c.value;
    const CommentRecord record = CommentRecord::FromProperties(props);
    EXPECT_FALSE(record.modified);
    EXPECT_TRUE(record.author.empty());
    CAgg back = record.ToProperties();
    EXPECT_EQ(TextOf(back, c.key), c.shown);
  }
  // A bag that is no dictionary stays what it is.
  EXPECT_EQ(CommentRecord::FromProperties(CAgg(std::int32_t{7})).ToProperties().GetKind(), kAggInt);
}

}  // namespace
}  // namespace vidadi
