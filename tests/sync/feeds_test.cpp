// The feed readers and the RSS 2.0 writer, on documents written to show
// each rule; what we write is read back by feedparser, a reader not ours.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/agg/agg_containers.h"
#include "sync/feeds/feed_document.h"
#include "sync/feeds/feed_keys.h"
#include "sync/feeds/feed_values.h"
#include "sync/feeds/xfdf_elements.h"
#include "tests/support/live_host.h"
#include "tests/support/needs/machine_needs.h"

namespace vidadi {
namespace {

using namespace feed_keys;
using feeds::TextAt;

// Documents go in as text, and the tests look into the aggregate tree that comes back, using atom
// keys such as kItems and kTitle. The type number tells what was read: 4 for RSS and RDF, 5 for
// Atom, 6 for OPML, 3 for well-formed XML that is no feed, and 0 together with an error text when
// reading failed. Some tests pass the tree to WriteFeedDocument and read the result again, which
// ties the reader and the writer to each other: a change in one has to keep the other's round trip
// intact.
class Feeds : public ::testing::Test {
 protected:
  void SetUp() override { verdant::testing::LiveHost(); }

  static ParsedFeed Read(const std::string& document) { return ParseFeedDocument(document); }
  // The reference points into the parsed feed, so that feed must stay alive while the item is
  // used. The index is not checked here; tests compare ItemCount first where the number of items
  // is in question.
  static CAgg& ItemAt(ParsedFeed& parsed, std::size_t i) {
    return parsed.feed.EntryByAtom(kItems.Get()).AsArray()[i];
  }
  // A feed without items may have no item array, so the entry is looked for before it is opened,
  // and a missing one counts as 0.
  static std::size_t ItemCount(ParsedFeed& parsed) {
    return parsed.feed.HasEntryByAtom(kItems.Get())
               ? parsed.feed.EntryByAtom(kItems.Get()).AsArray().size()
               : 0;
  }
};

TEST_F(Feeds, RSS2ItemsGuidsEnclosuresEncodedContentAndExtensions) {
  ParsedFeed parsed = Read(R"(<?xml version="1.0" encoding="UTF-8"?>
<rss version="2.0" xmlns:content="http://purl.org/rss/1.0/modules/content/"
     xmlns:dc="http://purl.org/dc/elements/1.1/">
 <channel><title>Caf&#233; news</title><link>http://h/</link><ttl>30</ttl>
  <lastBuildDate>Tue, 29 Dec 2026 10:00:00 GMT</lastBuildDate>
  <item><content:encoded>&lt;p&gt;full&lt;/p&gt;</content:encoded><description>short</description>
   <title>One</title><guid>g1</guid><author>ann@h</author><dc:subject>s1</dc:subject>
   <enclosure url="http://h/a.mp3?x=1&amp;y=2" length="10" type="audio/mpeg"/>
   <pubDate>Mon, 28 Dec 2026 09:30:00 GMT</pubDate></item>
  <item><description>no title</description><guid>g2</guid></item>
 </channel></rss>)");
  ASSERT_EQ(parsed.type, 4) << parsed.error;
  EXPECT_EQ(TextAt(parsed.feed, kTitle), "Caf\xC3\xA9 news");
  EXPECT_EQ(parsed.feed.EntryByAtom(kTTL.Get()).AsInt(), 30);
  ASSERT_EQ(ItemCount(parsed), 2u);
  CAgg& one = ItemAt(parsed, 0);
  EXPECT_EQ(TextAt(one, kDescription), "<p>full</p>");  // encoded wins in either order
  EXPECT_EQ(TextAt(one, kGuid), "g1");
  EXPECT_EQ(TextAt(one.EntryByAtom(kAttachment.Get()), kURL), "http://h/a.mp3?x=1&y=2");
  EXPECT_EQ(one.EntryByAtom(kModDate.Get()).AsDateTime().day, 28);
  // An extension is filed under its namespace, a colon and its local name. The namespace here ends
  // in a slash itself, which gives "/1.1/:subject"; the prefix dc plays no part in the key.
  EXPECT_EQ(feeds::Utf8(one.EntryByAtom(kExtension.Get())
                            .EntryByName("http://purl.org/dc/elements/1.1/:subject")),
            "s1");
  EXPECT_EQ(TextAt(one, kHash).size(), 24u);
  // An item without a title is kept, with its guid.
  EXPECT_EQ(TextAt(ItemAt(parsed, 1), kGuid), "g2");
}

TEST_F(Feeds, ACommentsElementIsKeptAsItsTextAndScriptsGetItAsAnExtension) {
  const std::string xfdf = kXFDFNamespace;
  ParsedFeed parsed = Read("<rss version='2.0' xmlns:x='" + xfdf +
                           "'><channel><item><title>c</title>"
                           "<x:square page='2' name='a &amp; b' subject='caf&#233;'>"
                           "<x:popup open='yes'/></x:square></item></channel></rss>");
  ASSERT_EQ(parsed.error, "");
  CAgg& item = ItemAt(parsed, 0);
  // The reader does not file the comment element as an extension. It stays in the item as text
  // under kXFDFElements, and XFDFElements::Of parses that text when the elements are wanted.
  EXPECT_FALSE(item.HasEntryByAtom(kExtension.Get()));
  const XFDFElements kept = XFDFElements::Of(item);
  ASSERT_EQ(kept.elements().size(), 1u);
  EXPECT_EQ(kept.elements()[0].LocalName(), "square");
  // The attribute comes back decoded: "a &amp; b" in the document is "a & b" here, although the
  // element was stored as markup in between.
  EXPECT_EQ(kept.elements()[0].Attribute("name"), "a & b");
  EXPECT_EQ(kept.elements()[0].Attribute("subject"), "caf\xC3\xA9");

  // Written and read again, the element is the same; a script's copy has it as an extension.
  ParsedFeed again = Read(WriteFeedDocument(parsed.feed));
  ASSERT_EQ(again.error, "");
  EXPECT_EQ(TextAt(ItemAt(again, 0), kXFDFElements), TextAt(item, kXFDFElements));
  // Expand changes the item it is given, taking the text out and putting extension entries in, so
  // it works on a copy and the item keeps its text.
  CAgg forScript = item;
  XFDFElements::Expand(forScript);
  EXPECT_FALSE(forScript.HasEntryByAtom(kXFDFElements.Get()));
  // The verbose form holds the attributes under "attr"; the plain extension further down has the
  // same key, namespace plus ":square".
  CAgg& verbose =
      forScript.EntryByAtom(kVerboseExtension.Get()).EntryByName((xfdf + ":square").c_str());
  EXPECT_EQ(feeds::Utf8(verbose.EntryByName("attr").EntryByName("name")), "a & b");
  EXPECT_TRUE(forScript.EntryByAtom(kExtension.Get()).HasEntryByName((xfdf + ":square").c_str()));

  // Text an item holds that is no element of this reader's (a script's aggregate) is not
  // written into the feed as it is: only what parses, written again from its tree.
  for (const char* held :
       {"</item><item><title>forged</title>", "<x:a xmlns:x='urn:x'/><!-- -->"}) {
    SCOPED_TRACE(held);
    CAgg feed;
    feed.AsAtomDict();
    CAgg one;
    one.AsAtomDict();
    feeds::SetText(one, kTitle, "t");
    feeds::SetText(one, kXFDFElements, held);
    feed.EntryByAtom(kItems.Get()).AsArray().PushBack(one);
    const std::string written = WriteFeedDocument(feed);
    ParsedFeed back = Read(written);
    ASSERT_EQ(back.error, "") << written;
    // Copied through as it is, the first text would close the item and open a second one, and the
    // count would be 2.
    EXPECT_EQ(ItemCount(back), 1u) << written;
    EXPECT_EQ(written.find("forged"), std::string::npos) << written;
    // The second text starts with a proper element, but the XML comment after it must not reach
    // the feed either.
    EXPECT_EQ(written.find("<!--"), std::string::npos) << written;
  }
}

TEST_F(Feeds, OlderRSSAndRDFFollowTheirOwnRules) {
  ParsedFeed old = Read(R"(<rss version="0.91"><channel><title>T</title>
    <item><title>a</title><guid>ignored</guid></item></channel></rss>)");
  ASSERT_EQ(ItemCount(old), 1u);
  // RSS 0.91 has no guid element, so the one in the document is passed over and the item has no
  // such entry.
  EXPECT_FALSE(ItemAt(old, 0).HasEntryByAtom(kGuid.Get()));
  // In RDF the items stand beside the channel, not in it. Three are written here, and the one
  // inside the channel is not counted, which leaves "first" at index 0.
  ParsedFeed rdf = Read(R"(<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"
      xmlns="http://purl.org/rss/1.0/"><channel><title>R</title><item><title>inside</title></item>
      </channel><item><title>first</title></item><item><title>second</title></item></rdf:RDF>)");
  ASSERT_EQ(rdf.type, 4) << rdf.error;
  EXPECT_EQ(TextAt(rdf.feed, kTitle), "R");
  ASSERT_EQ(ItemCount(rdf), 2u);
  EXPECT_EQ(TextAt(ItemAt(rdf, 0), kTitle), "first");
}

TEST_F(Feeds, AtomEntriesTakeTheFeedsAuthorUnlessTheyGiveAnAddress) {
  ParsedFeed parsed = Read(R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>A</title>
    <author><name>Feed Author</name></author>
    <entry><id>e1</id><title>Na&#239;ve &#8594; caf&#233;</title>
      <author><name>Zo&#235;</name></author>
      <link href="http://h/1"/><link rel="related" href="http://h/rel"/>
      <content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">&#946; <b>bold</b></div></content>
      <updated>2026-12-28T09:30:00Z</updated></entry>
    <entry><id>e2</id><title>no author</title></entry>
    <entry><id>e3</id><author><email>zo&#235;@h</email><name>Zo&#235;</name></author></entry>
    </feed>)");
  ASSERT_EQ(parsed.type, 5) << parsed.error;
  ASSERT_EQ(ItemCount(parsed), 3u);
  CAgg& first = ItemAt(parsed, 0);
  EXPECT_EQ(TextAt(first, kAuthor), "Feed Author");  // a bare name does not replace it
  EXPECT_EQ(TextAt(ItemAt(parsed, 1), kAuthor), "Feed Author");
  EXPECT_EQ(TextAt(ItemAt(parsed, 2), kAuthor), "zo\xC3\xAB@h");  // an address does
  EXPECT_EQ(TextAt(first, kTitle), "Na\xC3\xAFve \xE2\x86\x92 caf\xC3\xA9");
  // Of the entry's two links, the one with rel="related" is kept, not the one before it that has
  // no rel.
  EXPECT_EQ(TextAt(first, kLink), "http://h/rel");
  const std::string body = TextAt(first, kDescription);
  // The reference &#946; is U+03B2, which is CE B2 in UTF-8. Finding these two bytes shows that
  // the markup rebuilt from the xhtml content was encoded just once.
  EXPECT_NE(body.find("\xCE\xB2"), std::string::npos) << body;  // decoded, not bytes as characters
  EXPECT_NE(body.find("<b>bold</b>"), std::string::npos) << body;
  EXPECT_FALSE(first.HasEntryByAtom(kModDate.Get()));  // 1.0's updated is an extension

  // The older Atom namespace has its own rules: content with mode="escaped" is unescaped into
  // markup, and its modified element does fill the modification date.
  ParsedFeed old = Read(R"(<feed xmlns="http://purl.org/atom/ns#"><entry>
    <content mode="escaped">&lt;i&gt;x&lt;/i&gt;</content><modified>2004-01-02T03:04:05Z</modified>
    </entry></feed>)");
  EXPECT_EQ(TextAt(ItemAt(old, 0), kDescription), "<i>x</i>");
  EXPECT_EQ(ItemAt(old, 0).EntryByAtom(kModDate.Get()).AsDateTime().year, 2004);
}

TEST_F(Feeds, OPMLGroupsAndHeads) {
  ParsedFeed parsed = Read(R"(<opml version="1.1"><body>
    <outline text="Group"><outline text="a" type="rss" xmlUrl="http://h/a"/>
      <outline text="b" type="rss" xmlUrl="" url="http://h/b"/><outline text="c" type="rss"/></outline>
    </body><head><title>Subs</title></head></opml>)");
  ASSERT_EQ(parsed.type, 6);
  EXPECT_EQ(TextAt(parsed.feed, kTitle), "Subs");
  EXPECT_EQ(ItemCount(parsed), 0u);  // a head after the body replaces what was read
  // This is the same list with the head first, so its outlines are kept.
  ParsedFeed groups = Read(R"(<opml><head><title>Subs</title></head><body>
    <outline text="Group"><outline text="a" type="rss" xmlUrl="http://h/a"/>
      <outline text="b" type="rss" xmlUrl="" url="http://h/b"/><outline text="c" type="rss"/></outline>
    </body></opml>)");
  ASSERT_EQ(ItemCount(groups), 1u);
  CAgg& group = ItemAt(groups, 0);
  // An outline that holds other outlines and has no type of its own becomes a group, with its
  // children in an item array like the feed's own.
  EXPECT_EQ(group.EntryByAtom(kType.Get()).AsAtom(), kGroup.Get());
  CAggArray& inner = group.EntryByAtom(kItems.Get()).AsArray();
  ASSERT_EQ(inner.size(), 3u);
  // The empty xmlUrl counts as missing, and the address is taken from the url attribute instead.
  EXPECT_EQ(TextAt(inner[1], kURL), "http://h/b");
  EXPECT_EQ(inner[2].EntryByAtom(kType.Get()).AsAtom(), kRSS.Get());
  // An outline with no address stays in the list as an RSS entry. Code that walks a group
  // therefore has to ask for kURL before using it.
  EXPECT_FALSE(inner[2].HasEntryByAtom(kURL.Get()));
  // A long list is read outline by outline, as feeds are read item by item: its tree would
  // take far more than 3 times its size.
  std::string list = "<opml><body><outline text=\"All\">";
  // All 40000 outlines sit inside a single parent that is still open while they are read. Waiting
  // for top-level outlines to end would build the whole list as one tree first.
  constexpr int kSubscriptions = 40000;
  for (int i = 0; i < kSubscriptions; ++i)
    list += "<outline text=\"f\" type=\"rss\" xmlUrl=\"http://h/" + std::to_string(i) + "\"/>";
  list += "</outline><outline text=\"Last\"/></body></opml>";
  ParsedFeed all = Read(list);
  ASSERT_EQ(all.error, "");
  ASSERT_EQ(ItemCount(all), 2u);
  CAggArray& feeds = ItemAt(all, 0).EntryByAtom(kItems.Get()).AsArray();
  ASSERT_EQ(feeds.size(), static_cast<std::size_t>(kSubscriptions));
  EXPECT_EQ(TextAt(feeds[kSubscriptions - 1], kURL),
            "http://h/" + std::to_string(kSubscriptions - 1));
  // An outline after the long group shows that reading goes on at the right level once the group
  // has closed.
  EXPECT_EQ(TextAt(ItemAt(all, 1), kTitle), "Last");
}

TEST_F(Feeds, ItemHashIgnoresWhiteSpaceButNotOrder) {
  // Gives the hash of one item in an otherwise empty RSS 2.0 channel, so two results differ only
  // through the item's own markup.
  auto hash = [](const std::string& item) {
    ParsedFeed parsed =
        ParseFeedDocument("<rss version='2.0'><channel>" + item + "</channel></rss>");
    return TextAt(parsed.feed.EntryByAtom(kItems.Get()).AsArray()[0], kHash);
  };
  const std::string base = hash("<item><title>A b</title><description>c</description></item>");
  // Line breaks between elements, blanks at the edges of a text and a doubled blank inside it
  // leave the hash as it was, so a server that merely indents its feed anew does not make its
  // items look changed.
  EXPECT_EQ(base, hash("<item>\n <title> A  b </title>\n<description>c\n</description></item>"));
  // The same two elements with the same texts give another hash when they change places.
  EXPECT_NE(base, hash("<item><description>c</description><title>A b</title></item>"));
  EXPECT_NE(base, hash("<item><title>A c</title><description>c</description></item>"));
}

TEST_F(Feeds, BadDocumentsAreErrorsNotCrashes) {
  // Each entity repeats the one before it ten times: a is 10 characters, b is 100, and so on up to
  // i with 1,000,000,000, from a document of less than 1 KB. The reader has to refuse it before
  // expanding it.
  const std::string bomb =
      "<?xml version='1.0'?><!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'>"
      "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>"
      "<!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'><!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'>"
      "<!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'><!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>"
      "<!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'><!ENTITY i '&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;'>]>"
      "<rss version='2.0'><channel><title>&i;</title></channel></rss>";
  // In order: a document that ends inside an element, text without markup, a closing tag that does
  // not match, and the nested entities.
  const std::array<std::string, 4> bad = {"<rss version='2.0'><channel><title>cut",
                                          "not xml at all", "<rss><channel></rss>", bomb};
  for (const std::string& document : bad) {
    const auto start = std::chrono::steady_clock::now();
    const ParsedFeed parsed = ParseFeedDocument(document);
    EXPECT_EQ(parsed.type, 0) << document.substr(0, 40);
    EXPECT_FALSE(parsed.error.empty());
    // The bound on time is what catches an expansion that is refused in the end but only after the
    // work was done.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
  // Well-formed XML whose root is no feed gets a type of its own, so it can be told from a
  // document that could not be read.
  EXPECT_EQ(ParseFeedDocument("<html/>").type, 3);

  // A feed of ten thousand items is read; one of 51,000 has more items
  // than a feed may have, and is refused naming the limit.
  const auto feedOf = [](int count) {
    std::string feed = "<rss version='2.0'><channel><title>big</title>";
    // The length is chosen between two other limits. With 270 letters an item takes about 320
    // bytes, so 51,000 items make about 16.4 million, just under the 16 MiB (16,777,216) a feed
    // may have. Longer items would meet that limit first, and much shorter ones the bound of 3
    // times the feed's size.
    const std::string words(270, 'w');  // items as large as what they keep takes
    for (int i = 0; i < count; ++i)
      feed += "<item><title>t" + std::to_string(i) + words + "</title><guid>" + std::to_string(i) +
              "</guid></item>";
    return feed + "</channel></rss>";
  };
  ParsedFeed big = ParseFeedDocument(feedOf(10000));
  ASSERT_EQ(big.type, 4);
  EXPECT_EQ(ItemCount(big), 10000u);
  const ParsedFeed huge = ParseFeedDocument(feedOf(51000));
  EXPECT_NE(huge.error.find("more than 50000 items"), std::string::npos) << huge.error;
}

TEST_F(Feeds, WrittenFeedsReadBackTheSameInAnIndependentReader) {
  VIDADI_NEEDS(std::system("/usr/bin/python3 -c 'import feedparser' 2>/dev/null") == 0,
               "feedparser", "python3-feedparser");
  // The texts hold what a writer can easily spoil: escaped markup, ampersands in addresses,
  // characters outside ASCII, a foreign element with an attribute, and an item marked hidden.
  ParsedFeed source = Read(R"(<rss version="2.0" xmlns:m="http://h/ns/"><channel>
    <title>R&amp;D &#8212; caf&#233;</title><link>http://h/</link><description>&lt;b&gt;markup&lt;/b&gt;</description>
    <item><title>First &lt;one&gt;</title><link>http://h/1?a=1&amp;b=2</link><guid>urn:g:1</guid>
      <author>ann@h (Ann)</author><pubDate>Mon, 28 Dec 2026 09:30:00 GMT</pubDate>
      <enclosure url="http://h/f.pdf?x=1&amp;y=2" length="5" type="application/pdf"/>
      <m:state m:kind="x">open</m:state></item>
    <item><title>Zo&#235;'s</title><link>http://h/2</link><guid>urn:g:2</guid>
      <pubDate>Tue, 29 Dec 2026 23:59:59 GMT</pubDate></item>
    <item><title>hidden</title><guid>urn:g:3</guid>
      <i:hidden xmlns:i="http://vidadi.example/Verdant/RSS/Inbox/">true</i:hidden></item>
  </channel></rss>)");
  ASSERT_EQ(source.type, 4) << source.error;
  const std::string written = WriteFeedDocument(source.feed);
  // The process id in the name keeps test processes running at the same time from writing over
  // each other's file.
  const auto path =
      std::filesystem::temp_directory_path() / ("feed-" + std::to_string(getpid()) + ".xml");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Python opens it.
  std::ofstream(path) << written;
  const std::string script = std::string(VIDADI_SOURCE_DIR) + "/tests/sync/feed_judge.py";
  FILE* pipe = popen(("/usr/bin/python3 '" + script + "' '" + path.string() + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string judged;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) judged += line;
  // The loop has read to the end of the output, so the script is done writing, and the file can be
  // removed once pclose has waited for it.
  pclose(pipe);
  std::filesystem::remove(path);
  // "bozo 0" is feedparser's word that the XML was well formed. The second item has no author and
  // so an empty author line, and the hidden item does not appear at all.
  EXPECT_EQ(judged,
            "bozo 0\nversion rss20\n"
            "feed.title R&D \xE2\x80\x94 caf\xC3\xA9\nfeed.link http://h/\n"
            "title First <one>\nlink http://h/1?a=1&b=2\nid urn:g:1\nauthor ann@h (Ann)\n"
            "date 2026-12-28T09:30:00Z\nenclosure http://h/f.pdf?x=1&y=2 application/pdf\n"
            "title Zo\xC3\xAB's\nlink http://h/2\nid urn:g:2\nauthor \ndate 2026-12-29T23:59:59Z\n")
      << written;
  // The extension goes back out in its own namespace, with its attribute.
  EXPECT_NE(written.find("http://h/ns/"), std::string::npos) << written;
  EXPECT_NE(written.find(">open<"), std::string::npos) << written;
  // Read by our own reader, the written feed gives the same items and hashes.
  ParsedFeed again = Read(written);
  // Three items went in and two come back, as the hidden one is not written.
  ASSERT_EQ(ItemCount(again), 2u);
  // The hash is the same after the round trip although the writer laid the document out afresh. As
  // order counts in the hash, a writer that moved an item's elements could break this.
  EXPECT_EQ(TextAt(ItemAt(again, 0), kHash), TextAt(ItemAt(source, 0), kHash));
}

TEST_F(Feeds, AFeedTooLargeOrOfTooManyNodesIsRefusedNamingTheLimit) {
  struct Case {
    const char* shape;
    std::string feed;
    const char* error;
  };
  const std::string head = "<rss version='2.0'><channel><title>t</title>";
  std::string large = head + "<item><description>";
  // 17 MiB of text in one description is just over the limit of 16 MiB, so size alone is the
  // reason for refusal.
  large.append((std::size_t{17} << 20), 'x');
  large += "</description></item></channel></rss>";
  // Read item by item, a feed's tree holds one item; what the reader keeps
  // of tiny items or attributes is bounded as well.
  std::string items = head;
  // An item here takes 43 bytes, so 3 MiB hold about 73,000, more than the 50000 allowed. The
  // error expected below is still the one about size, because what is kept of such tiny items
  // passes that bound sooner.
  while (items.size() < (std::size_t{3} << 20))
    items += "<item><title>t</title><guid>g</guid></item>";
  items += "</channel></rss>";
  std::string attributes = head;
  std::string unit = "<item><x:e xmlns:x='urn:x'";
  // An attribute such as a0='' takes six to eight bytes of text, yet its name and empty value have
  // to be kept, which costs far more than the text.
  for (int i = 0; i < 200; ++i) unit += " a" + std::to_string(i) + "=''";
  unit += "/></item>";
  while (attributes.size() < (std::size_t{8} << 20)) attributes += unit;
  attributes += "</channel></rss>";
  // Reading item by item does not help here: everything is inside one item, whose tree grows until
  // the item ends.
  std::string element = head + "<item>";
  while (element.size() < (std::size_t{4} << 20)) element += "<x:e xmlns:x='urn:x'/>";
  element += "</item></channel></rss>";
  // A reviewer's comment element, kept as its text, and one of a great many tiny children.
  std::string comment = head;
  // This is the one shape that must be accepted. An element kept as text costs about what it took
  // in the feed, and 40000 items stay below the limit of 50000.
  const std::string square =
      "<item><x:square xmlns:x='http://ns.adobe.com/xfdf/' page='0' name='n'/></item>";
  for (int i = 0; i < 40000; ++i) comment += square;
  comment += "</channel></rss>";
  // Here a single comment element has hundreds of thousands of children of six bytes each, so its
  // tree outgrows the bound although its text would not.
  std::string children = head + "<item><x:square xmlns:x='http://ns.adobe.com/xfdf/'>";
  while (children.size() < (std::size_t{4} << 20)) children += "<x:p/>";
  children += "</x:square></item></channel></rss>";
  // Children of the channel are read as they end as well, each of another name.
  std::string channel = head;
  for (int i = 0; channel.size() < (std::size_t{4} << 20); ++i)
    channel += "<x:e" + std::to_string(i) + " xmlns:x='urn:x' a='1'/>";
  channel += "</channel></rss>";
  const Case cases[] = {
      {"larger than the limit", large, "larger than the 16 MiB a feed may have"},
      {"a channel of many elements", channel, "would take more than 3 times its size"},
      {"many small comments, read", comment, ""},
      {"a comment of many elements", children, "3 times its size"},
      {"many tiny items", items, "items would take more than 3 times its size"},
      {"many attributes", attributes, "items would take more than 3 times its size"},
      {"one item of many elements", element, "3 times its size"},
  };
  // The shape goes into the trace, as the feeds themselves are megabytes long and no help in a
  // failure message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    // itemBytes is checked for refused feeds too, so it has to be filled in before the reader
    // gives up. For the 3 MiB of tiny items the bound is about 9 + 8 MiB and 64 KiB.
    const ParsedFeed parsed = ParseFeedDocument(c.feed);
    // An empty error means the feed must be accepted. It needs its own comparison, since searching
    // for an empty string succeeds in every text and would let a refusal pass.
    if (*c.error == '\0')
      EXPECT_EQ(parsed.error, "");
    else
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    // What was kept (until the refusal) stays within the bound, and one item more.
    EXPECT_LE(parsed.itemBytes,
              3 * static_cast<std::int64_t>(c.feed.size()) + (std::int64_t{8} << 20) + 65536);
  }
}

}  // namespace
}  // namespace vidadi
