// Rich text between spans, plain text and markup through the CoreTool table.

#include <gtest/gtest.h>

#include <string>

#include "coretool_table.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "host/tables/served_tables.h"
#include "tests/host/text/layout/layout_test_document.h"

namespace verdant::testing {
namespace {

const CoreToolTable& Tool() { return CoreToolServed().table; }

// Consumes the text: the units are copied out first, then the text is destroyed. All 16 bits of
// each unit are kept, which the Greek, Chinese and Hebrew cases need.
std::u16string Take(SXText text) {
  std::u16string units = TextOf(text, "test").units;
  host_texts::DestroyText(text);
  return units;
}

/// A cabinet destroyed with the holder.
struct Cabinet {
  // The initializer runs when no handle is given, so `Cabinet spans;` makes a new cabinet while
  // `Cabinet style{handle}` takes over one that a call returned.
  SXCabinet handle = cabinet_ops::NewCabinet();
  ~Cabinet() { cabinet_ops::DestroyCabinet(handle); }
};

TEST(RichTextConversionTest, PlainTextComesBackExactlyThroughSpansAndMarkup) {
  // Line ends must survive as written, whether \r, \n, \r\n or a mixture, as must leading and
  // doubled blanks. "<body>not markup" begins like markup but has to be kept as plain text.
  const std::u16string cases[] = {
      u"a < b & c > d",    u"line one\rline two",     u"<body>not markup", u"  spaced  ",
      u"x\r\ry",           u"Καλημέρα мир 世界 שלום", u"unix\nends",       u"dos\r\nends\r\n",
      u"\n\nmixed\r\r\n\n"};
  for (const std::u16string& plain : cases) {
    Cabinet spans;
    const OwnedText text(plain);
    Tool().RichTextFromText(text.get(), spans.handle, nullptr);
    EXPECT_EQ(Take(Tool().PlainTextOfRichText(spans.handle)), plain);
    // Second leg of the trip: the spans become markup, and the same RichTextFromText that took
    // plain text now has to recognise and parse it into a fresh cabinet.
    const OwnedText markup(Take(Tool().RichTextToMarkup(spans.handle, nullptr, 1)));
    Cabinet again;
    Tool().RichTextFromText(markup.get(), again.handle, nullptr);
    EXPECT_EQ(Take(Tool().PlainTextOfRichText(again.handle)), plain);
  }
}

TEST(RichTextConversionTest, StylesFromCssFillSpansThatSetNone) {
  const std::u16string css = u"font: bold 14pt Helvetica; color:#FF0000";
  Cabinet style{Tool().StyleFromCSS(css.data(), css.size())};
  // The last argument is the value for a missing key, so 0 makes an absent size or weight fail the
  // check; "bold" has to arrive as the number 700.
  EXPECT_EQ(cabinet_ops::GetDouble(style.handle, "textSize", 0), 14);
  EXPECT_EQ(cabinet_ops::GetInt(style.handle, "fontWeight", 0), 700);
  EXPECT_EQ(cabinet_ops::GetText(style.handle, "text"), nullptr);

  const std::u16string fallback = u"font:sans-serif 12pt";  // the default of a box without style
  Cabinet plain{Tool().StyleFromCSS(fallback.data(), fallback.size())};
  EXPECT_EQ(cabinet_ops::GetDouble(plain.handle, "textSize", 0), 12);
  // Families are a nested cabinet keyed by position, with the first under "0" and stored as an
  // atom.
  const SXCabinet families = cabinet_ops::GetCabinet(plain.handle, "fontFamily");
  ASSERT_NE(families, nullptr);
  EXPECT_STREQ(AtomText(cabinet_ops::GetAtom(families, "0", kNullAtom)), "sans-serif");

  Cabinet spans;
  const OwnedText text(u"red words");
  // The text carries no style of its own, so the 14 read from span "0" below must have come from
  // the style cabinet.
  Tool().RichTextFromText(text.get(), spans.handle, style.handle);
  const SXCabinet span = cabinet_ops::GetCabinet(spans.handle, "0");
  ASSERT_NE(span, nullptr);
  EXPECT_EQ(cabinet_ops::GetDouble(span, "textSize", 0), 14);
  const std::u16string markup = Take(Tool().RichTextToMarkup(spans.handle, style.handle, 1));
  EXPECT_NE(markup.find(u"14"), std::u16string::npos);
}

TEST(RichTextConversionTest, MarkupGivesItsSpansAndReplacesWhatTheCabinetHeld) {
  Cabinet spans;
  const OwnedText first(u"old text");
  Tool().RichTextFromText(first.get(), spans.handle, nullptr);
  const OwnedText markup(
      u"<?xml version=\"1.0\"?><body xmlns=\"http://www.w3.org/1999/xhtml\"><p>plain "
      u"<span style=\"font-weight:bold\">bold</span></p></body>");
  // Fills the same cabinet a second time. The two spans counted below are "plain " and "bold";
  // anything left of "old text" would show in the text or in the count.
  Tool().RichTextFromText(markup.get(), spans.handle, nullptr);
  EXPECT_EQ(Take(Tool().PlainTextOfRichText(spans.handle)), u"plain bold");
  EXPECT_EQ(cabinet_ops::CabinetCount(spans.handle), 2);
}

}  // namespace
}  // namespace verdant::testing
