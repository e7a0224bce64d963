// Text laid out by the host's text services and placed on a page.
#include <gtest/gtest.h>

#include "appearance/richtext/span_text.h"
#include "appearance/textwriter/text_services_session.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/agg/agg_containers.h"
#include "core/host/host_error.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "tests/appearance/writer/drawn_page.h"

namespace vidadi::content_tests {
namespace {

/// A host text of UTF-8 bytes, destroyed at the end of the scope.
class ScopedText {
 public:
  // Takes ownership of the text the host creates; the destructor gives it back exactly once.
  explicit ScopedText(const char* utf8) : text_(gHost.sxExtra->TextFromScriptBytes(utf8, 0)) {}
  ~ScopedText() { gHost.sxExtra->DestroyText(text_); }
  // Copying is ruled out because two objects would destroy the same host text.
  ScopedText(const ScopedText&) = delete;
  ScopedText& operator=(const ScopedText&) = delete;
  SXText get() const { return text_; }

 private:
  SXText text_;
};

// The result holds the handle of name, not a text of its own, so the ScopedText must outlive every
// use of the attributes. The callers therefore pass a named local.
VerdTextAttributes Attributes(const char* family, double size, ScopedText& name) {
  (void)family;
  // The braces zero the fields that are not set here, so the host never sees stray values in them.
  VerdTextAttributes attributes{};
  attributes.fontName = name.get();
  attributes.fontSize = F(size);
  return attributes;
}

using TextServicesSessionTest = DrawnPageTest;

TEST_F(TextServicesSessionTest, ReopeningForTheSameDocumentGivesAWorkingContext) {
  TextServicesSession session;
  session.Open(Zil());
  ASSERT_TRUE(session.isOpen());
  session.Close();
  EXPECT_FALSE(session.isOpen());
  session.Open(Zil());
  ASSERT_TRUE(session.isOpen()) << "the same document is opened again, not skipped";
  ScopedText font("Helvetica");
  ScopedText text("Measured");
  Fixed width{}, height{};
  session.MeasureText(text.get(), Attributes("Helvetica", 12, font), width, height);
  // Only lower bounds, because the exact extent depends on the metrics the host finds for the
  // font.
  EXPECT_GT(width.ToDouble(), 30.0);
  EXPECT_GT(height.ToDouble(), 10.0);

  // Without a context, or without a size, the calls refuse.
  session.Close();
  EXPECT_EQ(CatchHostError([&] {
              session.MeasureText(text.get(), Attributes("Helvetica", 12, font), width, height);
            }),
            0x40000001);
  // Opened again so that the next refusal comes from the size of 0 and not from the missing
  // context; the two cases have different error codes.
  session.Open(Zil());
  EXPECT_EQ(CatchHostError([&] {
              session.MeasureText(text.get(), Attributes("Helvetica", 0, font), width, height);
            }),
            0x40000003);
}

TEST_F(TextServicesSessionTest, LaidOutTextShowsOnThePage) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  TextServicesSession session;
  session.Open(Zil());
  CContentStreamWriter out;
  ScopedText font("Helvetica");
  // Mixes Latin letters with characters far outside ASCII, given as UTF-8 bytes, so the layout has
  // to deal with more than one script.
  ScopedText text("Laid out by the host: \xCE\xB1\xCE\xB2\xCE\xB3 and \xE6\x97\xA5\xE6\x9C\xAC");
  const FixedRect box{F(72), F(720), F(372), F(600)};
  session.WriteTextInBox(out, text.get(), Attributes("Helvetica", 18, font), box, 1);
  // Called after the text is written and before the page contents are: it puts the fonts the
  // layout used into the writer's resources, which the check below finds filled. The second text
  // gets a call of its own for the same reason.
  session.CollectTextFonts(out);
  EXPECT_FALSE(out.resources().empty());
  const FixedPoint origin{F(72), F(500)};
  session.WriteTextAt(out, text.get(), Attributes("Helvetica", 10, font), origin, 0);
  session.CollectTextFonts(out);
  out.WritePageContents(page.get());
  session.Close();
  const std::string pdf = SaveChecked("laid_out");
  const Picture picture = RenderPage(pdf, 1, Folder());
  ASSERT_EQ(picture.height, 792);
  int dark = 0;
  // Only the rows of the box are counted, 72 to 192 in the picture. The second text sits at 500,
  // near row 292, and cannot help the count along.
  for (int y = 792 - 720; y < 792 - 600; ++y)
    for (int x = 72; x < 372; ++x) dark += (picture.At(x, y) & 0xFF) < 0x80;
  EXPECT_GT(dark, 200);
}

TEST_F(TextServicesSessionTest, RichRunsAreLaidOutInTheirStyles) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  TextServicesSession session;
  session.Open(Zil());
  CAgg spans;
  // The runs differ in size and weight only. The plain one gets no fontWeight entry, so it falls
  // back to the default weight.
  const struct {
    std::u16string text;
    double size;
    bool bold;
  } runs[] = {{u"Large bold ", 24, true}, {u"and small plain text.", 10, false}};
  for (const auto& run : runs) {
    CAgg span;
    span.AsAtomDict();
    SetSpanText(span, run.text);
    span.EntryByAtom(A("textSize")) = CAgg(run.size);
    if (run.bold) span.EntryByAtom(A("fontWeight")) = CAgg(std::int32_t{700});
    spans.AsArray().PushBack(std::move(span));
  }
  ScopedText font("Helvetica");
  CContentStreamWriter out;
  session.WriteTextRun(out, spans, Attributes("Helvetica", 12, font),
                       {F(72), F(400), F(500), F(300)}, 1);
  // Tf is the PDF operator that selects a font and size, so finding it shows that text setup
  // reached the stream.
  EXPECT_NE(out.Text().find("Tf"), std::string::npos);
  session.CollectTextFonts(out);
  out.WritePageContents(page.get());
  session.Close();
  const std::string pdf = SaveChecked("rich_runs");
  const Picture picture = RenderPage(pdf, 1, Folder());
  ASSERT_EQ(picture.height, 792);
  int dark = 0;
  // Looks at the top 40 rows of the box only, where the first line with its 24 point text belongs.
  for (int y = 792 - 400; y < 792 - 360; ++y)
    for (int x = 72; x < 500; ++x) dark += (picture.At(x, y) & 0xFF) < 0x80;
  EXPECT_GT(dark, 300);
}

}  // namespace
}  // namespace vidadi::content_tests
