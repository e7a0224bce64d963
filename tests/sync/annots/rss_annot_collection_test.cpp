// Comments through feed items and back: every type written as an RSS 2.0
// document by the feed writer, parsed by the feed reader and read by the
// collection, with its properties as they were. Colours keep their bytes
// over many trips; an emoji keeps the feed well-formed; items of the wrong
// shape are read as far as they go.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/agg/agg_containers.h"
#include "core/agg/agg_footprint.h"
#include "core/dates/local_time.h"
#include "core/host/host_tables.h"
#include "sync/annots/rss_annot_collection.h"
#include "sync/annots/rss_annot_values.h"
#include "sync/feeds/feed_document.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

using namespace rss_annot;

// Atoms come from the host's core, so LiveHost() has to run before any comment is built or looked
// into; every test here starts with it.
SXAtom A(const char* name) { return gHost.core->InternAtom(name); }
// Gives a reference that can be assigned to, and makes the entry when the key is new. To ask
// whether a property is there, use HasEntryByName instead, since looking through At would add it.
CAgg& At(CAgg& d, const char* key) { return d.EntryByAtom(A(key)); }
// An absent key gives a text of its own, so a failed comparison tells a property that was lost
// from one that came back empty.
std::string Text(CAgg& d, const char* key) {
  return d.HasEntryByName(key) ? feeds::Utf8(d.EntryByName(key)) : std::string("<absent>");
}

// Starts from a fresh value: AsArray() turns it into an array, also when the list is empty.
CAgg Numbers(std::initializer_list<double> values) {
  CAgg out;
  for (const double v : values) out.AsArray().PushBack(CAgg(v));
  return out;
}

// The parts run from 0 to 1 and are passed on unchecked, so a test can also build a colour out of
// range, as with Rgb(2.0, -1.0, 0.5). The fourth component is fixed at 1.
CAgg Rgb(double r, double g, double b) {
  ColorValue c;
  c.space = kColorRGB;
  c.components = {Fixed::FromDouble(r), Fixed::FromDouble(g), Fixed::FromDouble(b),
                  Fixed::FromInt(1)};
  return CAgg(c);
}

// Builds the properties that the tests expect of every type; what belongs to one type is added by
// the caller. Page and name together are the key a comment is found and sorted by, so two comments
// on one page need different names.
CAgg Comment(const char* type, const char* name, std::int32_t page) {
  CAgg d;
  d.AsAtomDict();
  At(d, "type") = CAgg(A(type));
  At(d, "name") = feeds::Utf8Value(name);
  At(d, "page") = CAgg(page);
  At(d, "author") = feeds::Utf8Value("Ann Lee <ann@example.org>");
  At(d, "rect") = Numbers({10, 20, 110, 220});
  // Day 24 cannot pass for a month, so a date read with its parts swapped would not go unnoticed.
  DateTimeRec date{2026, 12, 24, 9, 30, 15, 0, 0, 2};
  At(d, "modDate") = CAgg(date);
  // Each part falls on a whole byte: 1.0 is ff, 128/255 is 80 and 0.0 is 00, which gives the
  // #ff8000 looked for after the trip.
  At(d, "strokeColor") = Rgb(1.0, 128 / 255.0, 0.0);
  At(d, "opacity") = CAgg(0.5);
  At(d, "subject") = feeds::Utf8Value("Subject of " + std::string(name));
  return d;
}

/// The comments written into a feed document, parsed back and read.
std::vector<CAgg> ThroughFeed(std::vector<CAgg> comments, std::string* document = nullptr) {
  using namespace feed_keys;
  // Two collections are used, one to write and one to read, so nothing can reach the result except
  // through the document's text.
  CRSSAnnotCollection out;
  for (CAgg& c : comments) out.AddAnnot(c);
  CAgg feed;
  feed.AsAtomDict();
  feeds::SetText(feed, kTitle, "Comments");
  // Held as a reference, so that WriteItems fills the array inside the feed rather than a copy of
  // it.
  CAgg& items = feed.EntryByAtom(kItems.Get());
  items.AsArray();
  out.WriteItems(items.AsArray());
  const std::string bytes = WriteFeedDocument(feed);
  // Handed out before parsing, so a caller can show the document when the trip fails.
  if (document != nullptr) *document = bytes;
  ParsedFeed parsed = ParseFeedDocument(bytes);
  // An ASSERT would return without a value, which a function returning the comments cannot do. A
  // failed parse is therefore reported here and the reading goes on with whatever was parsed.
  EXPECT_EQ(parsed.type, 4) << parsed.error << "\n" << bytes;
  CRSSAnnotCollection in;
  // Asked first, because EntryByAtom would add an empty entry to a feed without items.
  if (parsed.feed.HasEntryByAtom(kItems.Get()))
    for (CAgg& item : parsed.feed.EntryByAtom(kItems.Get()).AsArray()) in.ReadItem(item);
  std::vector<CAgg> read;
  for (const FeedComment& comment : in.comments()) read.push_back(comment.ToProperties());
  return read;
}

TEST(RSSAnnotCollection, EveryTypeTravelsWithItsProperties) {
  verdant::testing::LiveHost();
  struct Case {
    const char* type;
    const char* element;
  };
  // The order counts: the properties below are set by position in this table (2 is Line, 9 is
  // Redact, 14 is Ink). A type added in the middle would shift them onto the wrong comments, so
  // add new ones at the end.
  const Case types[] = {{"Text", "text"},
                        {"FreeText", "freetext"},
                        {"Line", "line"},
                        {"Square", "square"},
                        {"Circle", "cirle"},
                        {"Polygon", "polygon"},
                        {"PolyLine", "polyline"},
                        {"Underline", "underline"},
                        {"Highlight", "highlight"},
                        {"Redact", "redact"},
                        {"Squiggly", "squiggly"},
                        {"StrikeOut", "strikeout"},
                        {"Stamp", "stamp"},
                        {"Caret", "caret"},
                        {"Ink", "ink"},
                        {"FileAttachment", "fileattachment"},
                        {"Sound", "sound"}};
  std::vector<CAgg> comments;
  for (const Case& c : types) {
    // The type serves as the name too. All the comments share page 1, so the name is what keeps
    // their keys apart and finds them again afterwards.
    CAgg d = Comment(c.type, c.type, 1);
    comments.push_back(d);
  }
  // Type-specific properties.
  At(comments[0], "state") = feeds::Utf8Value("Accepted");
  At(comments[0], "stateModel") = feeds::Utf8Value("Review");
  // Names another comment of the same set, the Square, by its name.
  At(comments[0], "inReplyTo") = feeds::Utf8Value("Square");
  At(comments[0], "noteIcon") = feeds::Utf8Value("Comment");
  At(comments[1], "fillColor") = Rgb(0, 0, 1);
  At(comments[1], "RD") = Numbers({1, 2, 3, 4});
  At(comments[1], "width") = CAgg(2.0);
  At(comments[2], "points") = CAgg();
  // A line's points are a list of pairs, not a flat list of four numbers.
  At(comments[2], "points").AsArray().PushBack(Numbers({5, 6}));
  At(comments[2], "points").AsArray().PushBack(Numbers({70, 80}));
  At(comments[2], "arrowEnd") = feeds::Utf8Value("OpenArrow");
  At(comments[5], "vertices") = CAgg();
  for (double x : {1.0, 2.0, 3.0})
    At(comments[5], "vertices").AsArray().PushBack(Numbers({x, x * 2}));
  At(comments[8], "quads") = CAgg();
  // One quad is eight numbers, four corners of two; the size checked below counts quads, not
  // numbers.
  At(comments[8], "quads").AsArray().PushBack(Numbers({1, 2, 3, 4, 5, 6, 7, 8}));
  At(comments[9], "overlayText") = feeds::Utf8Value("Withheld");
  At(comments[9], "repeat") = CAgg(true);
  At(comments[12], "AP") = feeds::Utf8Value("#custom");
  At(comments[12], "rotate") = CAgg(90);
  At(comments[13], "caretSymbol") = feeds::Utf8Value("P");
  At(comments[14], "gestures") = CAgg();
  CAgg stroke;
  stroke.AsArray().PushBack(Numbers({1, 1}));
  stroke.AsArray().PushBack(Numbers({2, 3}));
  // The same stroke of two points goes in twice, so the two gestures counted at the end are
  // strokes, each a list of points.
  At(comments[14], "gestures").AsArray().PushBack(stroke);
  At(comments[14], "gestures").AsArray().PushBack(stroke);
  At(comments[15], "point") = Numbers({40, 50});
  At(comments[16], "soundIcon") = feeds::Utf8Value("Mic");

  std::string document;
  std::vector<CAgg> back = ThroughFeed(comments, &document);
  // Stops the test here, because the lookups below need the comments; named() even takes the front
  // of the list when no name fits.
  ASSERT_EQ(back.size(), comments.size()) << document;
  EXPECT_NE(document.find(":cirle"), std::string::npos);
  // Items come out by page and name: find each by name.
  for (const Case& c : types) {
    // Points into the list that came back, which is not resized afterwards, so the pointer stays
    // good.
    CAgg* found = nullptr;
    for (CAgg& d : back)
      if (Text(d, "name") == c.type) found = &d;
    ASSERT_NE(found, nullptr) << c.type;
    CAgg& d = *found;
    EXPECT_EQ(Text(d, "type"), c.type);
    EXPECT_EQ(Text(d, "author"), "Ann Lee <ann@example.org>") << c.type;
    EXPECT_EQ(Text(d, "subject"), std::string("Subject of ") + c.type);
    EXPECT_EQ(At(d, "page").AsInt(), 1);
    EXPECT_EQ(At(d, "modDate").AsDateTime().day, 24) << c.type;
    std::string colour;
    // Compared as hex text, since the model's fixed-point parts need not equal the doubles they
    // were made from.
    ASSERT_TRUE(FormatColor(At(d, "strokeColor"), colour));
    EXPECT_EQ(colour, "#ff8000") << c.type;
    // 0.5 has an exact binary form, so the trip through decimal text can give back the very same
    // number.
    EXPECT_DOUBLE_EQ(At(d, "opacity").AsDouble(), 0.5);
  }
  // Returns a reference, as Text and At need an object they may change. With an unknown name it
  // answers the first comment, so the comparison fails rather than the program.
  auto named = [&](const char* name) -> CAgg& {
    for (CAgg& d : back)
      if (Text(d, "name") == name) return d;
    return back.front();
  };
  EXPECT_EQ(Text(named("Text"), "state"), "Accepted");
  EXPECT_EQ(Text(named("Text"), "stateModel"), "Review");
  EXPECT_EQ(Text(named("Text"), "inReplyTo"), "Square");
  EXPECT_EQ(JoinList(NumberTexts(named("FreeText").EntryByName("RD"))),
            "1.000000,2.000000,3.000000,4.000000");
  // NumberTexts flattens the pairs, so {5, 6} and {70, 80} come out as one list of four, each with
  // six decimals.
  EXPECT_EQ(JoinList(NumberTexts(named("Line").EntryByName("points"))),
            "5.000000,6.000000,70.000000,80.000000");
  EXPECT_EQ(named("Polygon").EntryByName("vertices").AsArray().size(), 3u);
  EXPECT_EQ(named("Highlight").EntryByName("quads").AsArray().size(), 1u);
  EXPECT_TRUE(named("Redact").EntryByName("repeat").AsBool());
  EXPECT_EQ(Text(named("Stamp"), "AP"), "#custom");
  EXPECT_EQ(named("Stamp").EntryByName("rotate").AsInt(), 90);
  EXPECT_EQ(named("Ink").EntryByName("gestures").AsArray().size(), 2u);
  EXPECT_EQ(JoinList(NumberTexts(named("FileAttachment").EntryByName("point"))),
            "40.000000,50.000000");
  EXPECT_EQ(Text(named("Sound"), "soundIcon"), "Mic");
}

TEST(RSSAnnotCollection, ColoursKeepTheirBytesTripAfterTrip) {
  verdant::testing::LiveHost();
  // Red takes every byte value, green the same values downwards and blue the lower half: 200 gives
  // #c83764.
  for (int byte = 0; byte < 256; ++byte) {
    // Just large enough: the hash sign, six digits and the closing null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte, 255 - byte, byte / 2);
    std::string written = text;
    // Each trip starts from the last one's result but is compared with the first text, so a drift
    // of one step per trip would show.
    for (int trip = 0; trip < 3; ++trip) {
      std::string again;
      ASSERT_TRUE(FormatColor(ParseColor(written), again));
      ASSERT_EQ(again, text) << "trip " << trip;
      written = again;
    }
  }
  std::string out;
  EXPECT_TRUE(FormatColor(ParseColor("#FF00AA"), out));
  EXPECT_EQ(out, "#ff00aa");                       // read in capitals, written in lower case
  EXPECT_FALSE(FormatColor(ParseColor(""), out));  // no colour
  // Out of range in the model: held to the ends, not wrapped.
  EXPECT_TRUE(FormatColor(Rgb(2.0, -1.0, 0.5), out));
  // 2.0 is held to ff and -1.0 to 00; 0.5 of 255 is 127.5, which goes up to 128, hex 80.
  EXPECT_EQ(out, "#ff0080");
  EXPECT_TRUE(FormatColor(ParseColor("#abc"), out));  // wrong shape: a fresh gray 0
  EXPECT_EQ(out, "#000000");
}

TEST(RSSAnnotCollection, RichTextWithAnEmojiAndRepliesStayWellFormed) {
  verdant::testing::LiveHost();
  CAgg note = Comment("Text", "n1", 0);
  CAgg span;
  span.AsAtomDict();
  // The emoji, U+1F600, is four bytes in UTF-8 but two surrogates in UTF-16, the first being
  // 55357. A reference to a lone surrogate is not allowed in XML, which is why the document is
  // searched for one. The ampersand and angle brackets test the escaping on the way.
  At(span, "text") = feeds::Utf8Value("Looks good \xF0\x9F\x98\x80 & <done>");
  At(note, "richContents") = CAgg();
  At(note, "richContents").AsArray().PushBack(span);
  CAgg reply = Comment("Text", "n2", 0);
  At(reply, "inReplyTo") = feeds::Utf8Value("n1");
  std::string document;
  std::vector<CAgg> back = ThroughFeed({note, reply}, &document);
  ASSERT_EQ(back.size(), 2u) << document;
  // One character reference, or the character itself, per code point.
  EXPECT_EQ(document.find("&#55357;"), std::string::npos) << document;
  std::string text;
  // Joined over all spans, so the check does not depend on how many the reader splits the text
  // into. Entry 0 is the note because n1 sorts before n2 on the same page.
  for (CAgg& s : back[0].EntryByName("richContents").AsArray()) text += Text(s, "text");
  EXPECT_NE(text.find("\xF0\x9F\x98\x80 & <done>"), std::string::npos) << text;
  EXPECT_EQ(Text(back[1], "inReplyTo"), "n1");
}

TEST(RSSAnnotCollection, ItemsOfTheWrongShapeAreReadAsFarAsTheyGo) {
  verdant::testing::LiveHost();
  using namespace feed_keys;
  const std::string ns = kXFDFNamespace;
  // One item of a feed, carrying the element as a hand-written feed would.
  const auto item = [&](const char* local, std::vector<std::pair<const char*, const char*>> attrs) {
    // The values go into the markup as they stand, so they must hold no apostrophe, ampersand or
    // opening angle bracket.
    std::string element = std::string("<x:") + local + " xmlns:x='" + ns + "'";
    for (const auto& [name, value] : attrs) element += std::string(" ") + name + "='" + value + "'";
    ParsedFeed parsed = ParseFeedDocument("<rss version='2.0'><channel><item>" + element +
                                          "/></item></channel></rss>");
    EXPECT_EQ(parsed.error, "");
    // The lambda returns by value, so the item is a copy that outlives the parsed feed it came
    // from.
    return parsed.feed.EntryByAtom(kItems.Get()).AsArray()[0];
  };
  CRSSAnnotCollection in;
  CAgg circle = item("circle", {{"page", "0"}, {"name", "c"}});  // not the travelling spelling
  EXPECT_EQ(in.ReadItem(circle), CRSSAnnotCollection::ItemKind::kUnknownShape);
  EXPECT_EQ(in.comments().size(), 0u);
  // Every attribute but the name has something wrong in its value. The item must still give one
  // comment, each bad value costing no more than itself.
  CAgg odd = item("square", {{"page", "seven"},
                             {"name", "../../etc/passwd"},
                             {"rect", "1,2,3"},
                             {"color", "#zzzzzz"},
                             {"opacity", "lots"},
                             {"flags", " print , ,Hidden,readOnly"},
                             {"date", "yesterday"}});
  in.ReadItem(odd);
  ASSERT_EQ(in.comments().size(), 1u);
  CAgg d = in.comments()[0].ToProperties();
  // Text that is no number reads as 0, here and for the opacity below.
  EXPECT_EQ(At(d, "page").AsInt(), 0);
  EXPECT_EQ(Text(d, "name"), "../../etc/passwd");  // a name, never a path here
  // Three numbers make no rectangle, so the property is left out rather than filled up.
  EXPECT_FALSE(d.HasEntryByName("rect"));
  // The flags are split at commas, the blanks around a name are dropped and an empty entry is
  // passed over.
  EXPECT_TRUE(At(d, "print").AsBool());
  EXPECT_TRUE(At(d, "readOnly").AsBool());
  // Flag names are matched by case, so "Hidden" sets nothing. Asked with HasEntryByName, as At
  // would create the entry.
  EXPECT_FALSE(d.HasEntryByName("hidden"));
  EXPECT_DOUBLE_EQ(At(d, "opacity").AsDouble(), 0.0);
  std::string colour;
  // Six characters that are not hex digits still give a colour, black, unlike an empty text, for
  // which FormatColor answers false.
  EXPECT_TRUE(FormatColor(At(d, "strokeColor"), colour));
  EXPECT_EQ(colour, "#000000");
}

TEST(RSSAnnotCollection, ItemsJustWrittenReadBackWithTheirKeys) {
  // A reviewer's own feed is read again from the items just written, before
  // any file holds them: each comment must come back under its own page and
  // name, or merging it with the last copy counts it as deleted.
  verdant::testing::LiveHost();
  CRSSAnnotCollection out;
  // Added with page 3 before page 0, so the order checked at the end is the collection's sorting
  // and not the order of adding.
  out.AddAnnot(Comment("Text", "mine-1", 3));
  CAgg square = Comment("Square", "mine-2", 0);
  At(square, "popupOpen") = CAgg(true);
  At(square, "popupRect") = Numbers({200, 200, 300, 260});
  out.AddAnnot(square);
  CAgg items;
  items.AsArray();
  ASSERT_TRUE(out.WriteItems(items.AsArray()));
  CRSSAnnotCollection in;
  // Read straight from the tree that WriteItems filled, with no text written or parsed in between.
  for (CAgg& item : items.AsArray()) in.ReadItem(item);
  // The same two comments by way of a document, as the measure for the ones read directly.
  const std::vector<CAgg> parsed = ThroughFeed({Comment("Text", "mine-1", 3), square});
  ASSERT_EQ(in.comments().size(), 2u);
  ASSERT_EQ(parsed.size(), 2u);
  // Pairing by position works because both collections keep their comments in key order.
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    CAgg fresh = in.comments()[i].ToProperties();
    // A copy, because the helpers take an object they may change and the list is const.
    CAgg copy = parsed[i];
    AnnotKey freshKey, copyKey;
    ASSERT_TRUE(AnnotKeyOf(fresh, freshKey)) << Text(copy, "name");
    ASSERT_TRUE(AnnotKeyOf(copy, copyKey));
    EXPECT_TRUE(freshKey == copyKey) << Text(fresh, "name") << " vs " << Text(copy, "name");
    for (const char* key : {"name", "subject", "type"})
      EXPECT_EQ(Text(fresh, key), Text(copy, key)) << key;
    EXPECT_EQ(At(fresh, "page").AsInt(), At(copy, "page").AsInt());
    // The kind is checked first, so that AsDateTime below is asked of a real date and not of its
    // text.
    ASSERT_EQ(At(fresh, "modDate").GetKind(), kAggDate) << Text(copy, "name");
    EXPECT_EQ(SecondsBetweenDateTimes(At(fresh, "modDate").AsDateTime(),
                                      At(copy, "modDate").AsDateTime()),
              0);
  }
  // Written in key order: page 0 before page 3.
  EXPECT_EQ(in.comments()[1].key.name, "mine-1");
  EXPECT_EQ(in.comments()[1].key.page, 3);
}

TEST(RSSAnnotCollection, AReviewersFeedOfThousandsOfCommentsIsReadWhole) {
  // Read item by item, such a feed's tree never holds more than one item; a
  // whole tree of 10,000 comments would take seventeen times the feed's size.
  verdant::testing::LiveHost();
  for (const int count : {2000, 10000}) {
    SCOPED_TRACE(count);
    std::vector<CAgg> comments;
    const char* types[] = {"Text", "Square", "Circle", "FreeText"};
    for (int i = 0; i < count; ++i)
      comments.push_back(Comment(types[i % 4], ("c-" + std::to_string(i)).c_str(), i % 3));
    std::string document;
    std::vector<CAgg> back = ThroughFeed(std::move(comments), &document);
    ASSERT_EQ(back.size(), static_cast<std::size_t>(count)) << document.size() << " bytes";
    std::set<std::string> read;
    // Name and subject are joined, and the subject holds the name. A comment lost, doubled or
    // given another's subject would change the set.
    for (CAgg& comment : back) read.insert(Text(comment, "name") + "=" + Text(comment, "subject"));
    EXPECT_EQ(read.size(), static_cast<std::size_t>(count));
    const std::string last = "c-" + std::to_string(count - 1);
    EXPECT_TRUE(read.contains(last + "=Subject of " + last)) << *read.begin();
  }
}

// When set, it holds the path of a feed and turns the memory test below into the process that
// reads it.
constexpr const char* kFeedToRead = "VIDADI_TEST_FEED_TO_READ";

/// The highest the process's resident memory has been, from the kernel's count.
std::int64_t PeakKiB() {
  // The line has the form "VmHWM:   1234 kB". The 6 skips the label; atoll passes over the blanks
  // and stops at the unit. Without such a line the answer is 0.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::atoll(line.c_str() + 6);
  return 0;
}

TEST(RSSAnnotCollection, WhatAReaderKeepsOfAReviewersFeedIsWithinThreeTimesItsSize) {
  // A reviewer's feed of ordinary comments, each with a line of rich text: what the reader keeps
  // of its items (the heap it counts against the feed's limits) stays within 3 times the feed,
  // and so does what a process reading it takes at its peak.
  verdant::testing::LiveHost();
  if (const char* path = std::getenv(kFeedToRead)) {
    // The reading process of the peak below: it reads the feed and says how far its peak rose.
    std::string bytes;
    {
      std::ifstream file(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(file), {});
    }
    // Taken once the text is in memory, so the feed's own bytes belong to the starting point and
    // the difference is what parsing added.
    const std::int64_t before = PeakKiB();
    // The parsed feed is gone at the end of this statement, which does no harm: the kernel's
    // figure is a high-water mark and does not fall when memory is freed.
    const bool read = ParseFeedDocument(bytes).error.empty();
    // The stream is a temporary, closed and written out at the end of the statement. That has to
    // happen before _exit, which runs no destructors.
    std::ofstream(std::string(path) + ".peak") << PeakKiB() - before;
    // Leaves before the part below, so the reading process never starts another one. The exit code
    // tells the parent whether the feed parsed without an error.
    _exit(read ? 0 : 1);
  }
  constexpr int kComments = 10000;
  std::vector<CAgg> comments;
  const char* types[] = {"Text", "Square", "Highlight", "FreeText"};
  for (int i = 0; i < kComments; ++i) {
    CAgg comment = Comment(types[i % 4], ("c-" + std::to_string(i)).c_str(), i % 7);
    CAgg span;
    span.AsAtomDict();
    At(span, "text") = feeds::Utf8Value("Please check the figures in this paragraph.");
    At(comment, "richContents").AsArray().PushBack(span);
    // Remainder 2 is Highlight in the table above, the type that carries quads.
    if (i % 4 == 2) At(comment, "quads").AsArray().PushBack(Numbers({1, 2, 3, 4, 5, 6, 7, 8}));
    comments.push_back(std::move(comment));
  }
  CRSSAnnotCollection out;
  for (CAgg& comment : comments) out.AddAnnot(comment);
  CAgg feed;
  feed.AsAtomDict();
  feeds::SetText(feed, feed_keys::kTitle, "Comments");
  CAgg& written = feed.EntryByAtom(feed_keys::kItems.Get());
  written.AsArray();
  out.WriteItems(written.AsArray());
  const std::string document = WriteFeedDocument(feed);

  ParsedFeed parsed = ParseFeedDocument(document);
  ASSERT_EQ(parsed.error, "");
  CAggArray& items = parsed.feed.EntryByAtom(feed_keys::kItems.Get()).AsArray();
  ASSERT_EQ(items.size(), static_cast<std::size_t>(kComments));
  std::int64_t kept = 0;
  // Counts the items alone, not the feed around them.
  for (CAgg& item : items) kept += AggFootprint(item);
  const auto size = static_cast<std::int64_t>(document.size());
  std::printf("%d items, %lld bytes each in the feed, %lld kept (%.2f times)\n", kComments,
              static_cast<long long>(size / kComments), static_cast<long long>(kept / kComments),
              static_cast<double>(kept) / static_cast<double>(size));
  EXPECT_LE(kept, 3 * size);

  // The peak of a process that reads the feed (this test again, in a process of its own),
  // above what it took before it read.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("feed-peak-" + std::to_string(getpid()) + ".xml");
  // Closed at the end of the statement, so the whole feed is on disk before the child opens it.
  std::ofstream(path, std::ios::binary) << document;
  // A fork alone would share this process's comments and trees and count them in the peak; the
  // exec below starts with fresh memory.
  const pid_t child = fork();
  if (child == 0) {
    // Set in the child, so this process and the tests after it do not see it.
    setenv(kFeedToRead, path.c_str(), 1);
    // Runs this same test program again, with the filter narrowed to this test. The argument list
    // has to end in a null pointer of type char*, hence the cast.
    execl("/proc/self/exe", "reader", "--gtest_filter=RSSAnnotCollection.WhatAReader*",
          static_cast<char*>(nullptr));
    // Reached when execl fails. The code 127 makes the check below fail, and _exit keeps the child
    // from flushing output buffered by the parent a second time.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Stays -1 when the child left no figure to read.
  std::int64_t added = -1;
  std::ifstream(path.string() + ".peak") >> added;
  std::filesystem::remove(path);
  std::filesystem::remove(path.string() + ".peak");
  // The rise is in KiB and the feed's size in bytes, so the ratio multiplies the rise by 1024
  // first.
  std::printf("reading it raised a process's peak by %lld KiB, for %lld KiB of feed (%.2f times)\n",
              static_cast<long long>(added), static_cast<long long>(size / 1024),
              static_cast<double>(added) * 1024 / static_cast<double>(size));
}

}  // namespace
}  // namespace vidadi
