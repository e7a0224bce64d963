/*
 * Pins down how text and links from feeds are turned into something a page can show, by comparing
 * exact output strings. Four functions are covered: one escapes plain text, one resolves and
 * filters a link, one reduces HTML to permitted markup, and one reduces it to bare text. The tests
 * share no state and need no server, so they can run in any order.
 */
#include "tracker/pages/html_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vidadi::pages {
namespace {

TEST(TrackerHTMLText, TextAndAttributesCannotOpenMarkup) {
  // Both kinds of quote are escaped, so the result also fits inside an attribute quoted either
  // way.
  EXPECT_EQ(EscapeText("<b>\"x\" & 'y'</b>"), "&lt;b&gt;&quot;x&quot; &amp; &#39;y&#39;&lt;/b&gt;");
  // Control characters go, line breaks stay, other characters become references.
  EXPECT_EQ(EscapeText(std::string("a\x01\tb\nc\x7f")), "a\tb\nc");
  // The bytes d7 a9 decode to 23 * 64 + 41 = 1513. The accent after e keeps a reference of its
  // own, 769, and is not composed with the letter.
  EXPECT_EQ(EscapeText("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d e\xcc\x81"),
            "&#1513;&#1500;&#1493;&#1501; e&#769;");
  // Broken UTF-8 is replaced, never copied as bytes.
  EXPECT_EQ(EscapeText("a\xff\xc3"), "a&#65533;&#65533;");
}

TEST(TrackerHTMLText, OnlyLinksThatMayBeFollowedSurvive) {
  struct Case {
    const char* link;
    const char* expected;
  };
  // An empty result means the link was refused. Relative links are resolved against the feed's
  // address first, so /b/c drops the feed's /x/ folder while d.html stays in it.
  const Case cases[] = {
      {"https://example.org/a", "https://example.org/a"},
      {"mailto:a@example.org", "mailto:a@example.org"},
      {"verdant:Inbox?selectFeed=x", "verdant:Inbox?selectFeed=x"},
      {"javascript:alert(1)", ""},
      {"JaVaScRiPt:alert(1)", ""},
      {"java\tscript:alert(1)", ""},
      {"file:///etc/passwd", ""},
      {"data:text/html,<script>", ""},
      {"/b/c", "http://feeds.example/b/c"},
      {"d.html", "http://feeds.example/x/d.html"},
      {"//other.example/e", "http://other.example/e"},
      {"#top", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SafeLink(c.link, "http://feeds.example/x/feed.xml"), c.expected) << c.link;
  // Resolving against a local feed gives a file: link, which is refused like one written out in
  // full.
  EXPECT_EQ(SafeLink("d.html", "file:///home/a/feed.xml"), "");
}

TEST(TrackerHTMLText, DescriptionsKeepOnlyHarmlessMarkup) {
  struct Case {
    const char* html;
    const char* expected;
  };
  // Script, style and iframe elements go with their contents, while an image leaves its alt text.
  // Tags left open or closed in the wrong order come out properly nested.
  const Case cases[] = {
      {"<p>One <b>two</b></p>", "<p>One <b>two</b></p>"},
      {"<script>alert(1)</script>after", "after"},
      {"<SCRIPT type='x'>var a = '</p>';</SCRIPT>ok", "ok"},
      {"<p onclick=\"steal()\" style=\"x\">t</p>", "<p>t</p>"},
      {"<a href=\"javascript:alert(1)\">x</a>", "<a>x</a>"},
      {"<a href='https://a.example/?q=\"1\"'>x</a>",
       "<a href=\"https://a.example/?q=&quot;1&quot;\">x</a>"},
      {"<img src=\"http://tracker.example/pixel.gif\" alt=\"logo\">", "logo"},
      {"<img src=\"file:///etc/passwd\">", ""},
      {"<iframe src=\"http://x\">inside</iframe>out", "out"},
      {"<style>body{}</style><b>bold", "<b>bold</b>"},
      {"<!-- <script>x</script> -->text", "text"},
      {"<i><b>cross</i></b>", "<i><b>cross</b></i>"},
      {"5 < 6 &amp; 7 &bogus; &#60;", "5 &lt; 6 &amp; 7 &amp;bogus; &lt;"},
      {"<link rel=stylesheet href=file:///x><meta http-equiv=refresh>t", "t"},
      {"unclosed <a href=\"x", "unclosed &lt;a href=&quot;x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SanitizeDescription(c.html, "http://feeds.example/feed.xml"), c.expected) << c.html;
}

TEST(TrackerHTMLText, AMegabyteOfMarkupIsCutDownWhole) {
  std::string big;
  for (int i = 0; i < 50000; ++i) big += "<b><script>x</script>t</b>";
  const std::string out = SanitizeDescription(big, "");
  EXPECT_EQ(out.find("script"), std::string::npos);
  // The search above would pass on empty output too; the exact size, 50000 * 8 = 400000 bytes,
  // shows that no repetition was lost.
  EXPECT_EQ(out.size(), 50000u * std::string("<b>t</b>").size());
}

TEST(TrackerHTMLText, TitlesFromDescriptionsLoseTheirMarkup) {
  // The result is plain text with a bare ampersand, so it needs escaping before it goes into a
  // page.
  EXPECT_EQ(StripMarkup("  <p>Fish &amp; <b>chips</b></p> "), "Fish & chips");
  EXPECT_EQ(StripMarkup("<br/><img src=x>"), "");
}

}  // namespace
}  // namespace vidadi::pages
