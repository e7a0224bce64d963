// Rich text markup written and read back, and markup of other writers read
// as it shows.
#include <gtest/gtest.h>

#include "host/document/richtext/rich_text_markup.h"

namespace verdant::rich_contents {
namespace {

// A failed parse is reported with the markup, then replaced by no spans, so the caller's
// comparisons go on without touching an empty optional.
RichSpans Read(const std::u16string& markup) {
  std::optional<RichSpans> spans = ReadRichTextMarkup(markup);
  EXPECT_TRUE(spans.has_value()) << std::string(markup.begin(), markup.end());
  return spans.value_or(RichSpans{});
}

TEST(RichTextMarkup, PlainTextComesBackExactly) {
  // Besides escapes these stress line ends: "\n\n\r\n\n\r\r\n" is six breaks of three kinds, each
  // to come back as it was. The "<body>" text must return as literal characters and not be taken
  // for markup.
  const std::u16string texts[] = {
      u"plain",
      u"a < b && c > d; \"q\" 'x'",
      u"one\rtwo\nthree\r\nfour",
      u"\r\rgap\r",
      u"tab\there  ",
      u"h\u00e9llo \u2713 \U0001D11E",
      u"<body>&amp;</body>",
      u"\n\n\r\n\n\r\r\n",
      u"lf end\n",
      u"\nlf first",
      u"crlf end\r\n",
  };
  for (const std::u16string& text : texts) {
    // Joining the spans allows the reader to split the text at paragraphs.
    const RichSpans spans = Read(WriteRichTextMarkup({RichSpan{text, {}}}));
    EXPECT_EQ(PlainTextOf(spans), text) << std::string(text.begin(), text.end());
  }
}

TEST(RichTextMarkup, StylesComeBackAsWritten) {
  RichSpanStyle bold;
  bold.fontFamily = {"Times New Roman", "serif"};
  bold.textSize = 12.5;
  bold.fontWeight = 700;
  bold.fontStyle = "italic";
  bold.fontStretch = "condensed";
  // Written as #ff3300, since 0.2 * 255 is 51, or 0x33. Reading gives 51/255, which is 0.2 again,
  // so the exact comparison below holds.
  bold.textColor = std::array<double, 3>{1.0, 0.2, 0.0};
  bold.underline = true;
  bold.strikethrough = true;
  bold.alignment = "center";
  RichSpanStyle raised;
  raised.superscript = true;
  // Alignment belongs to the paragraph. "Bold " and "up\r" share the first one, so both carry
  // "center"; "down" is in the next and has none.
  raised.alignment = "center";
  RichSpanStyle lowered;
  lowered.subscript = true;
  lowered.textSize = 9;
  const RichSpans written = {{u"Bold ", bold}, {u"up\r", raised}, {u"down", lowered}};
  const std::u16string markup = WriteRichTextMarkup(written);
  // Each piece is searched for separately, so their order in the markup is not tested.
  for (const char16_t* part :
       {u"xmlns=\"http://www.w3.org/1999/xhtml\"",
        u"xmlns:xfa=\"http://www.xfa.org/schema/xfa-data/1.0/\"", u"xfa:APIVersion=\"",
        u"xfa:spec=\"2.0.2\"", u"<p dir=\"ltr\" style=\"text-align:center\"><span style=\"",
        u"color:#ff3300", u"text-decoration:underline line-through", u"vertical-align:-3pt"})
    EXPECT_NE(markup.find(part), std::u16string::npos) << std::string(markup.begin(), markup.end());
  // Compares the styles and the span boundaries as well as the text.
  EXPECT_EQ(Read(markup), written);
  // Line ends other than "\r" must survive between styled spans too, including one that opens a
  // span.
  const RichSpans unixLines = {{u"Bold\n", bold}, {u"\r\ndown", lowered}};
  EXPECT_EQ(Read(WriteRichTextMarkup(unixLines)), unixLines);
}

struct ForeignCase {
  const char* name;
  std::u16string markup;
  std::u16string text;
};

TEST(RichTextMarkup, OtherWritersMarkupReadsAsShown) {
  // Paragraphs and <br/> both read as "\r", put between lines and not after the last. A paragraph
  // holding only <br/> is one blank line, while a <br/> that ends a paragraph with text adds
  // nothing, hence "a\r\rb\rc". Whitespace between block elements is dropped, and unknown elements
  // let their text through.
  const ForeignCase cases[] = {
      {"paragraphs and breaks", u"<body><p>Hello <b>bold</b></p><p>next<br/>line</p></body>",
       u"Hello bold\rnext\rline"},
      {"unknown markup", u"<body><foo bar=\"1\"><p class=\"x\">A<odd/>B</p></foo></body>", u"AB"},
      {"entities", u"<body><p>&lt;&amp;&#x263A;&nbsp;&mdash;x</p></body>",
       u"<&\u263A\u00A0\u2014x"},
      {"indentation", u"<?xml version=\"1.0\"?>\n<body>\n  <p>a</p>\n  <p>b</p>\n</body>\n",
       u"a\rb"},
      {"empty paragraph", u"<body><p>a</p><p><br/></p><p>b<br/></p><p>c</p></body>", u"a\r\rb\rc"},
      {"declared otherwise", u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><body><p>x</p></body>",
       u"x"},
      {"byte order mark", u"\uFEFF<?xml version=\"1.0\"?><body><p>m</p></body>", u"m"},
      {"hidden parts", u"<html><head><title>t</title></head><body><p>y</p></body></html>", u"y"},
  };
  for (const ForeignCase& c : cases) EXPECT_EQ(PlainTextOf(Read(c.markup)), c.text) << c.name;
}

TEST(RichTextMarkup, StylesOfOtherWritersAreInherited) {
  // The font shorthand on the body sets style, weight, size and families at once; the paragraph
  // and its children inherit them unless they set their own.
  const RichSpans spans = Read(
      u"<body xmlns=\"http://www.w3.org/1999/xhtml\" style=\"font:italic bold 10pt "
      u"'Arial',sans-serif;color:#f00\"><p style=\"text-align:right\">plain <span "
      u"style=\"text-decoration:underline;vertical-align:-3pt;color:rgb(0,128,255);"
      u"font-size:16px\">x</span><i style=\"weird:1\">y</i></p></body>");
  // Stops the test here if the count is off, as the spans are indexed below.
  ASSERT_EQ(spans.size(), 3u);
  const RichSpanStyle& outer = spans[0].style;
  EXPECT_EQ(outer.fontStyle, "italic");
  EXPECT_EQ(outer.fontWeight, 700);
  EXPECT_EQ(outer.textSize, 10.0);
  EXPECT_EQ(outer.fontFamily, (std::vector<std::string>{"Arial", "sans-serif"}));
  EXPECT_EQ(outer.alignment, "right");
  ASSERT_TRUE(outer.textColor);
  EXPECT_EQ(*outer.textColor, (std::array<double, 3>{1, 0, 0}));
  EXPECT_EQ(spans[0].text, u"plain ");
  EXPECT_EQ(spans[2].style, outer);  // the <i> adds nothing new to the body's style
  const RichSpanStyle& inner = spans[1].style;
  EXPECT_EQ(spans[1].text, u"x");
  EXPECT_TRUE(inner.underline);
  // A negative vertical-align reads as subscript, whatever its length.
  EXPECT_TRUE(inner.subscript);
  // 16px is 12pt, at three quarters of a point per pixel, and replaces the inherited 10pt.
  EXPECT_EQ(inner.textSize, 12.0);
  // Components are scaled from 0..255 to 0..1, so the green of rgb(0,128,255) is 128/255.
  EXPECT_DOUBLE_EQ((*inner.textColor)[1], 128 / 255.0);
  EXPECT_EQ(inner.fontWeight, 700);
}

// Damage gives nullopt rather than an empty list of spans, so a caller can tell it from markup
// without text. An empty string counts as damage as well.
TEST(RichTextMarkup, DamagedMarkupReadsAsNothing) {
  for (const std::u16string& markup : {std::u16string(u"<body><p>unclosed</body>"),
                                       std::u16string(u"not xml <"), std::u16string()})
    EXPECT_FALSE(ReadRichTextMarkup(markup).has_value())
        << std::string(markup.begin(), markup.end());
}

}  // namespace
}  // namespace verdant::rich_contents
