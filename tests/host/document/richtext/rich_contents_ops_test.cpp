// An annotation's rich contents stored in "Contents" and "RC" and read back
// through the host's operations on an open document.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host/document/objects/zil_ops.h"
#include "host/document/richtext/rich_contents_ops.h"
#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/atom_table.h"
#include "host/runtime/text/host_text_ops.h"
#include "host/runtime/text/host_text_record.h"
#include "host/runtime/text/pdf_text_string.h"
#include "tests/host/document/annots/annot_test_support.h"
#include "tests/host/document/sample_pdfs.h"

namespace verdant::testing {
namespace {

using namespace verdant::rich_contents;

/// The decoded text of a string entry; nothing when the key is absent.
std::optional<std::u16string> Entry(PDAnnot annot, const char* key) {
  const ZilObj dict = Model().AnnotObject(annot);
  // Checking the key first keeps an absent entry (nullopt) apart from one that holds an empty
  // string.
  if (!zil::DictHasKey(dict, Atom(key))) return std::nullopt;
  std::size_t length = 0;
  // The bytes are a malloc'ed copy that this function has to free, which it does only after the
  // text is decoded.
  char* bytes = zil::CopyStringBytes(zil::DictGet(dict, Atom(key)), &length);
  std::u16string text = DecodePDFText(std::string_view(bytes, length)).units;
  std::free(bytes);
  return text;
}

// Writes one entry straight into the annotation's dictionary, bypassing SetRichContents, so a test
// can make "Contents" and "RC" disagree.
void PutEntry(PDAnnot annot, const char* key, const std::u16string& text) {
  const std::string bytes = EncodePDFText(text, 0, 0);
  const ZilObj dict = Model().AnnotObject(annot);
  zil::DictPut(dict, Atom(key),
               zil::NewString(zil::DocOfObject(dict), false, bytes.data(), bytes.size()));
}

// Gives an empty string when the span has no "text". The text object got from the cabinet belongs
// to the caller, so it is destroyed once its units are copied out.
std::u16string TextIn(SXCabinet span) {
  SXText text = cabinet_ops::GetText(span, "text");
  if (text == nullptr) return {};
  std::u16string units = TextOf(text, "test").units;
  host_texts::DestroyText(text);
  return units;
}

/// The spans' texts in order; none for a null cabinet (which is destroyed).
std::vector<std::u16string> Texts(SXCabinet spans) {
  std::vector<std::u16string> texts;
  if (spans == nullptr) return texts;
  // Spans are keyed by their decimal index, "0", "1" and so on, so the count also bounds the keys.
  for (std::int32_t i = 0; i < cabinet_ops::CabinetCount(spans); ++i)
    texts.push_back(TextIn(cabinet_ops::GetCabinet(spans, std::to_string(i).c_str())));
  // Taking ownership here lets a test pass the result of GetRichContents straight in.
  cabinet_ops::DestroyCabinet(spans);
  return texts;
}

// Makes a span without styles; callers add those. The tests put it into an outer cabinet and
// destroy only that one.
SXCabinet SpanCabinet(const std::u16string& text) {
  SXCabinet span = cabinet_ops::NewCabinet();
  cabinet_ops::PutText(span, "text", NewTextObject(text));
  return span;
}

// The members depend on their order: the file must exist before it is opened, and the document
// must be open before its annotation is looked up. Destruction runs backwards, so the document
// goes before the folder. The annotation is the Square that WithPages puts on page 0.
class RichContentsOps : public ::testing::Test {
 protected:
  SamplePdfs files;
  OpenDoc open{files.WithPages(1)};
  PDAnnot annot = Model().PageAnnotAt(open.page(0), 0);

  // Stores the text as a single unstyled span under key "0". The cabinet is destroyed right after
  // the call, so SetRichContents must not keep hold of it.
  void SetPlain(const std::u16string& text) {
    SXCabinet spans = cabinet_ops::NewCabinet();
    cabinet_ops::PutCabinet(spans, "0", SpanCabinet(text));
    SetRichContents(annot, spans);
    cabinet_ops::DestroyCabinet(spans);
  }
};

TEST_F(RichContentsOps, PlainTextRoundTripsExactly) {
  // Covers characters that markup must escape, all three kinds of line end, leading blank lines, a
  // surrogate pair, and U+0001, which XML 1.0 cannot hold.
  const std::u16string texts[] = {u"a < b & c", u"one\r\ntwo\nthree\rfour\r\n", u"\n\nx",
                                  u"\u00e9\u2713\U0001D11E \"q\"", u"ctrl\x01kept"};
  for (const std::u16string& text : texts) {
    SetPlain(text);
    EXPECT_EQ(Entry(annot, "Contents"), text);
    const std::optional<std::u16string> markup = Entry(annot, "RC");
    ASSERT_TRUE(markup);
    EXPECT_TRUE(markup->starts_with(u"<?xml version=\"1.0\"?><body xmlns="));
    std::u16string joined;
    // How the text is divided into spans is left open; only the joined pieces have to equal it.
    for (const std::u16string& piece : Texts(GetRichContents(annot))) joined += piece;
    EXPECT_EQ(joined, text);
  }
}

TEST_F(RichContentsOps, StylesAreKeptInTheSpans) {
  SXCabinet spans = cabinet_ops::NewCabinet();
  // The trailing "\r" ends the paragraph and stays part of the span's text.
  SXCabinet first = SpanCabinet(u"Bold\r");
  cabinet_ops::PutInt(first, "fontWeight", 700);
  cabinet_ops::PutAtom(first, "fontStyle", InternAtom("italic"));
  cabinet_ops::PutDouble(first, "textSize", 14);
  SXCabinet families = cabinet_ops::NewCabinet();
  cabinet_ops::PutAtom(families, "0", InternAtom("Courier"));
  cabinet_ops::PutCabinet(first, "fontFamily", families);
  // Key "0" names the colour space and "1" to "3" hold its components, here 0, 0, 1 for pure blue.
  SXCabinet color = cabinet_ops::NewCabinet();
  cabinet_ops::PutText(color, "0", NewTextObject(u"RGB"));
  cabinet_ops::PutDouble(color, "1", 0);
  cabinet_ops::PutDouble(color, "2", 0);
  cabinet_ops::PutDouble(color, "3", 1);
  cabinet_ops::PutCabinet(first, "textColor", color);
  cabinet_ops::PutCabinet(spans, "0", first);
  SXCabinet second = SpanCabinet(u"under");
  cabinet_ops::PutBool(second, "underline", true);
  cabinet_ops::PutCabinet(spans, "1", second);
  SetRichContents(annot, spans);
  cabinet_ops::DestroyCabinet(spans);

  // "Contents" is the span texts joined: "Bold\r" and "under" give "Bold\runder".
  EXPECT_EQ(Entry(annot, "Contents"), u"Bold\runder");
  SXCabinet read = GetRichContents(annot);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(cabinet_ops::CabinetCount(read), 2);
  SXCabinet bold = cabinet_ops::GetCabinet(read, "0");
  EXPECT_EQ(TextIn(bold), u"Bold\r");
  EXPECT_EQ(cabinet_ops::GetInt(bold, "fontWeight", 0), 700);
  EXPECT_EQ(cabinet_ops::GetAtom(bold, "fontStyle", kNullAtom), InternAtom("italic"));
  EXPECT_EQ(cabinet_ops::GetDouble(bold, "textSize", 0), 14);
  // No test code sets endParagraph; reading derives it. It is true here because the span ends in
  // "\r" and false for "under", which ends the text without a break.
  EXPECT_TRUE(cabinet_ops::GetBool(bold, "endParagraph", false));
  EXPECT_EQ(cabinet_ops::GetAtom(cabinet_ops::GetCabinet(bold, "fontFamily"), "0", kNullAtom),
            InternAtom("Courier"));
  SXCabinet readColor = cabinet_ops::GetCabinet(bold, "textColor");
  ASSERT_NE(readColor, nullptr);
  EXPECT_EQ(cabinet_ops::GetDouble(readColor, "3", 0), 1.0);
  SXCabinet under = cabinet_ops::GetCabinet(read, "1");
  EXPECT_TRUE(cabinet_ops::GetBool(under, "underline", false));
  EXPECT_FALSE(cabinet_ops::GetBool(under, "endParagraph", false));
  // The inner cabinets fetched above belong to this one, so it must be destroyed last and they
  // must not be destroyed separately.
  cabinet_ops::DestroyCabinet(read);
}

TEST_F(RichContentsOps, ContentsWinsOverMarkupThatDisagrees) {
  // A markup of nullopt stands for an annotation without "RC".
  struct Case {
    const char* name;
    std::u16string contents;
    std::optional<std::u16string> markup;
    std::vector<std::u16string> spans;
  };
  // When the texts differ or the markup can't be parsed, the result is one span holding
  // "Contents", and the markup's bold is lost. In the last case the markup's paragraphs differ
  // from "a\r\nb" only in the kind of line end, which still counts as agreement, and the first
  // span takes the "\r\n" from "Contents".
  const Case cases[] = {
      {"edited elsewhere", u"new text", u"<body><p><b>old</b></p></body>", {u"new text"}},
      {"damaged markup", u"keep me", u"<body><p>keep me</body", {u"keep me"}},
      {"no markup", u"just text", std::nullopt, {u"just text"}},
      {"markup agrees", u"a\r\nb", u"<body><p><b>a</b></p><p>b</p></body>", {u"a\r\n", u"b"}},
  };
  for (const Case& c : cases) {
    PutEntry(annot, "Contents", c.contents);
    // The cases share one annotation, so markup left by the case before has to be removed.
    if (c.markup)
      PutEntry(annot, "RC", *c.markup);
    else
      zil::DictRemove(Model().AnnotObject(annot), Atom("RC"));
    EXPECT_EQ(Texts(GetRichContents(annot)), c.spans) << c.name;
    EXPECT_EQ(Entry(annot, "Contents"), c.contents) << c.name;  // reading changes nothing
  }
  // A writer that kept only the markup.
  zil::DictRemove(Model().AnnotObject(annot), Atom("Contents"));
  // With "Contents" gone there is nothing to disagree with, so the markup alone supplies the text.
  PutEntry(annot, "RC", u"<body><p>only rich</p></body>");
  EXPECT_EQ(Texts(GetRichContents(annot)), std::vector<std::u16string>{u"only rich"});
}

TEST_F(RichContentsOps, EmptyTextRemovesBothEntries) {
  SetPlain(u"something");
  // A null cabinet and, further down, an empty one both mean no text. Each time text is stored
  // first, so there is something to remove.
  SetRichContents(annot, nullptr);
  EXPECT_FALSE(Entry(annot, "Contents"));
  EXPECT_FALSE(Entry(annot, "RC"));
  EXPECT_EQ(GetRichContents(annot), nullptr);
  SetPlain(u"again");
  SXCabinet empty = cabinet_ops::NewCabinet();
  SetRichContents(annot, empty);
  cabinet_ops::DestroyCabinet(empty);
  EXPECT_FALSE(Entry(annot, "Contents"));
}

TEST_F(RichContentsOps, ABadSpanChangesNothing) {
  SetPlain(u"before");
  // Created after SetPlain so that the notices of that change are not recorded.
  NoticeRecorder told({VerdNotification::kAnnotWillChange});
  SXCabinet spans = cabinet_ops::NewCabinet();
  cabinet_ops::PutCabinet(spans, "0", SpanCabinet(u"fine"));
  // An integer sits where a span cabinet belongs. The good span before it would show up in the
  // annotation if spans were stored one by one as they are checked.
  cabinet_ops::PutInt(spans, "1", 3);
  const HostError error = ErrorOf([&] { SetRichContents(annot, spans); });
  // The cabinet stays the caller's even when the call throws.
  cabinet_ops::DestroyCabinet(spans);
  EXPECT_EQ(error.code(), kErrBadParameter);
  // The message has to name the span's index and the document, whose file name starts with
  // "sample".
  EXPECT_NE(error.detail().find("span 1"), std::string::npos) << error.detail();
  EXPECT_NE(error.detail().find("sample"), std::string::npos) << error.detail();
  EXPECT_EQ(Entry(annot, "Contents"), u"before");
  // The check must come before the change is announced, so a refused call sends no
  // kAnnotWillChange.
  EXPECT_TRUE(told.notices.empty());
}

}  // namespace
}  // namespace verdant::testing
