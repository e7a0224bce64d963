// The text services through their served table: contexts and shared fonts,
// wrapping, alignment, fitting, rich runs and the errors callers rely on.

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/runtime/cabinet/cabinet_ops.h"
#include "host/runtime/core/host_errors.h"
#include "host/runtime/core/served_memory.h"
#include "host/runtime/text/host_text_record.h"
#include "tests/host/text/layout/layout_test_document.h"

#include <cstring>
#include <functional>
#include <memory>

namespace verdant::testing {
namespace {

// Much wider than 100 points at size 12, so it must either run past the boxes used here or wrap
// into several lines.
constexpr const char16_t* kLongText =
    u"The quick brown fox jumps over the lazy dog and keeps running far away";

SXText NewTextObjectFor(std::u16string_view text) { return NewTextObject(std::u16string(text)); }

// Takes left, bottom, right, top, while FixedRect is filled as left, top, right, bottom. Box(10,
// 10, 110, 590) becomes {10, 590, 110, 10}: 100 wide and 580 high.
FixedRect Box(double left, double bottom, double right, double top) {
  return FixedRect{Fixed::FromDouble(left), Fixed::FromDouble(top), Fixed::FromDouble(right),
                   Fixed::FromDouble(bottom)};
}

/// The (x, y) of every text position the content sets.
std::vector<std::pair<double, double>> Positions(const std::string& content) {
  std::vector<std::pair<double, double>> positions;
  // Matches text matrices without scaling or slant: "1 0 0 1 10 578.5 Tm" gives (10, 578.5). A
  // position set by another matrix or operator is not seen.
  const std::regex tm(R"(1 0 0 1 (-?[0-9.]+) (-?[0-9.]+) Tm)");
  for (std::sregex_iterator it(content.begin(), content.end(), tm), end; it != end; ++it)
    positions.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
  return positions;
}

// Runs on one line share a y, and the set merges them, so its size is the number of distinct
// baselines and not of runs. Equal printed numbers parse to equal doubles, so no tolerance is
// needed.
std::set<double> Baselines(const std::string& content) {
  std::set<double> ys;
  for (const auto& position : Positions(content)) ys.insert(position.second);
  return ys;
}

// Runs the body and hands back the host error it raised. If nothing is raised the result has code
// 0 and a detail that says so, which the caller's checks then report; other exception types pass
// through.
template <typename Body>
HostError ErrorOf(Body&& body) {
  try {
    body();
  } catch (const HostError& error) {
    return error;
  }
  return HostError(0, "no host error raised");
}

// Gives each test a new page and a context on its document. TearDown closes the context before
// page_ is destroyed, so the document is still open at that point.
class TextServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { context_ = TextServices().OpenContext(page_.doc(), 0, 1); }
  void TearDown() override { TextServices().CloseContext(context_); }

  // Lays out one text and returns its content operators. The layout also leaves its measures in
  // context_, where the tests read them with GetFontMetrics before they lay out anything else.
  std::string Plain(const std::u16string& text, const VerdTextAttributes& attributes,
                    const FixedRect& box, std::uint32_t flags) {
    const OwnedText owned(text);
    return TakeContent(
        TextServices().LayoutPlainText(context_, owned.get(), &attributes, &box, flags));
  }

  // Copies the reported fonts into a vector and frees the block the service returned, so callers
  // have nothing to release.
  std::vector<VerdUsedFont> Used(VerdTextContext context) {
    std::int32_t count = 0;
    VerdUsedFont* fonts = TextServices().UsedFonts(context, &count);
    std::vector<VerdUsedFont> used(fonts, fonts + count);
    FreeBlock(fonts);
    return used;
  }

  LayoutTestDocument page_;
  VerdTextContext context_ = nullptr;
};

TEST_F(TextServicesTest, WrapsIntoLinesThatFitTheBoxAndReportsTheirHeight) {
  const VerdTextAttributes attributes = Attributes("Helvetica", 12);
  // Without the wrap flag the text has to stay on one baseline even though it is wider than the
  // 100 points of the box.
  const std::string unwrapped = Plain(kLongText, attributes, Box(10, 10, 110, 590), 0);
  VerdTextMetrics one{};
  TextServices().GetFontMetrics(context_, &one, 0, 0);
  EXPECT_EQ(Baselines(unwrapped).size(), 1U);
  EXPECT_GT(one.width.ToDouble(), 100);

  const std::string wrapped = Plain(kLongText, attributes, Box(10, 10, 110, 590), kVerdLayoutWrap);
  // These are the measures of the wrapped layout just made, not of the first one: GetFontMetrics
  // goes by the latest layout of the context, so the call has to follow it directly.
  VerdTextMetrics many{};
  TextServices().GetFontMetrics(context_, &many, 0, 0);
  const std::size_t lines = Baselines(wrapped).size();
  EXPECT_GE(lines, 4U);
  EXPECT_LE(many.width.ToDouble(), 100);
  // The height may differ from lines times line height by up to one line height, which leaves room
  // for how the first or last line is counted.
  EXPECT_NEAR(many.height.ToDouble(), lines * many.lineHeight.ToDouble(),
              many.lineHeight.ToDouble());
  // The set is sorted upward, so its last element is the top line. That line hangs from the box
  // top: with an ascent of 11 its baseline would be at 579.
  EXPECT_NEAR(*Baselines(wrapped).rbegin(), 590 - many.ascent.ToDouble(), 0.01);
}

TEST_F(TextServicesTest, WrapsScriptsWithoutBlanksAndMixedDirections) {
  // Three ways to lack a convenient break: Japanese without blanks, Hebrew inside an English
  // paragraph, and a single word longer than the box that has to be split inside.
  const std::u16string texts[] = {
      u"日本語の文章は単語の間に空白を置かずに書かれるので文字の間で折り返す",
      u"English words and עברית מילים in one paragraph, שלום עולם again",
      u"Supercalifragilisticexpialidociousandevenlongerwordsthanthat",
  };
  const VerdTextAttributes attributes = Attributes("Helvetica", 12);
  for (const std::u16string& text : texts) {
    const std::string content = Plain(text, attributes, Box(0, 0, 90, 590), kVerdLayoutWrap);
    VerdTextMetrics metrics{};
    TextServices().GetFontMetrics(context_, &metrics, 0, 0);
    EXPECT_GE(Baselines(content).size(), 3U) << content;
    EXPECT_LE(metrics.width.ToDouble(), 90);
    EXPECT_GT(metrics.width.ToDouble(), 45);  // lines are filled, not one character each
  }
}

TEST_F(TextServicesTest, AlignsLinesInTheBox) {
  struct Case {
    std::int32_t alignment;
    double expectedLeft;  // of a text 'w' wide in the box 100 to 300
  };
  VerdTextAttributes attributes = Attributes("Helvetica", 12);
  const OwnedText word(u"centre");
  Fixed width, height;
  // The expected positions are computed from the service's own measured width, so the test holds
  // for whichever face serves Helvetica.
  TextServices().MeasureText(context_, word.get(), &attributes, &width, &height);
  const double w = width.ToDouble();
  // With w = 40 the word would start at 100, 180 and 260 for left, centre and right. The value 7
  // is none of the named alignments and is expected to act as left.
  for (const Case& c : {Case{kVerdAlignLeft, 100}, Case{kVerdAlignCenter, 200 - w / 2},
                        Case{kVerdAlignRight, 300 - w}, Case{7, 100}}) {
    attributes.alignment = c.alignment;
    const std::string content = Plain(u"centre", attributes, Box(100, 0, 300, 500), 0);
    ASSERT_FALSE(Positions(content).empty());
    EXPECT_NEAR(Positions(content).front().first, c.expectedLeft, 0.01) << c.alignment;
  }
}

TEST_F(TextServicesTest, LeavesOutLinesBelowTheBoxAndSaysSo) {
  std::vector<std::u16string> lines(10, u"line");
  std::u16string text;
  for (const auto& line : lines) text += line + u"\n";
  const SXCabinet spans = cabinet_ops::NewCabinet();
  const SXCabinet span = cabinet_ops::NewCabinet();
  cabinet_ops::PutText(span, "text", NewTextObjectFor(text));
  // The key "0" makes this the first span. Just the outer cabinet is destroyed below; the span and
  // its text were handed over when they were put in.
  cabinet_ops::PutCabinet(spans, "0", span);
  const VerdTextAttributes attributes = Attributes("Helvetica", 10);
  VerdTextLayout layout = TextServices().CreateLayout(context_, spans, &attributes);
  // The spans go before the layout is first used, so the layout must hold all it needs by itself.
  cabinet_ops::DestroyCabinet(spans);
  // Only 40 points high for ten lines at size 10: some lines fit, at least two, but not all ten.
  const FixedRect low = Box(0, 500, 100, 540);
  bool overflow = false;
  const std::string shown =
      TakeContent(TextServices().LayoutToContent(context_, layout, &low, 0, Fixed{}, &overflow));
  EXPECT_TRUE(overflow);
  EXPECT_GE(Baselines(shown).size(), 2U);
  EXPECT_LT(Baselines(shown).size(), 10U);
  const FixedRect tall = Box(0, 0, 100, 540);
  // The same layout is placed again in a box 540 points high. The content is taken just to destroy
  // its text; overflow is still true from the call above, so the service has to write false and
  // not merely leave it alone.
  TakeContent(TextServices().LayoutToContent(context_, layout, &tall, 0, Fixed{}, &overflow));
  EXPECT_FALSE(overflow);
  TextServices().ReleaseLayout(context_, layout);
}

TEST_F(TextServicesTest, RichRunsKeepTheirSizesRulesAndColours) {
  const SXCabinet spans = cabinet_ops::NewCabinet();
  // One plain piece, one underlined and one raised. A null flag means no style key is put into the
  // span.
  const struct {
    const char16_t* text;
    const char* flag;
  } pieces[] = {{u"plain ", nullptr}, {u"under ", "underline"}, {u"up", "superscript"}};
  for (std::size_t i = 0; i < std::size(pieces); ++i) {
    const SXCabinet span = cabinet_ops::NewCabinet();
    cabinet_ops::PutText(span, "text", NewTextObjectFor(pieces[i].text));
    if (pieces[i].flag) cabinet_ops::PutBool(span, pieces[i].flag, true);
    // The keys "0", "1" and "2" give the order in which the spans are read.
    cabinet_ops::PutCabinet(spans, std::to_string(i).c_str(), span);
  }
  VerdTextAttributes attributes = Attributes("Times-Roman", 20);
  attributes.hasColor = true;
  // The other components stay at zero from the value initialisation in Attributes, which makes the
  // colour red: "1 0 0 rg" in the content.
  attributes.color[0] = Fixed::FromInt(1);
  const FixedRect box = Box(20, 300, 380, 400);
  const std::string content = TakeContent(
      TextServices().LayoutRichText(context_, spans, &attributes, &box, kVerdLayoutWrap));
  cabinet_ops::DestroyCabinet(spans);
  EXPECT_NE(content.find("1 0 0 rg"), std::string::npos) << content;
  // The leading blank keeps a longer number such as "120 Tf" from matching.
  EXPECT_NE(content.find(" 20 Tf"), std::string::npos) << content;
  EXPECT_NE(content.find(" 13 Tf"), std::string::npos) << content;  // the superscript
  EXPECT_NE(content.find(" re f"), std::string::npos) << content;   // the underline
  EXPECT_EQ(Baselines(content).size(), 2U);  // the raised run has its own baseline
  page_.AddToPage(content, context_);
  int status = 0;
  const std::string check = RunCommand("qpdf --check '" + page_.Save("rich.pdf") + "'", &status);
  EXPECT_EQ(status, 0) << check;
}

TEST_F(TextServicesTest, FitsTheLargestSizeThatFitsWithinTheLimits) {
  VerdTextAttributes attributes = Attributes("Helvetica", 40);
  const OwnedText text(kLongText);
  // Size 40 is the starting size and 4 the minimum, for a box 120 wide and 80 high. The result is
  // expected strictly between the two, so neither limit decides it.
  const Fixed fitted =
      TextServices().FitText(context_, text.get(), &attributes, Fixed::FromInt(120),
                             Fixed::FromInt(80), kVerdLayoutWrap, Fixed::FromInt(4));
  EXPECT_GT(fitted.ToDouble(), 4);
  EXPECT_LT(fitted.ToDouble(), 40);
  attributes.fontSize = fitted;
  const std::string content = Plain(kLongText, attributes, Box(0, 0, 120, 80), kVerdLayoutWrap);
  VerdTextMetrics metrics{};
  TextServices().GetFontMetrics(context_, &metrics, 0, 0);
  EXPECT_LE(metrics.height.ToDouble(), 80);
  // Shows that the result is the largest fitting size to within a quarter point: at the fitted
  // size the height is at most 80, and 0.25 more must push it over.
  attributes.fontSize = fitted + Fixed::FromDouble(0.25);
  Plain(kLongText, attributes, Box(0, 0, 120, 80), kVerdLayoutWrap);
  TextServices().GetFontMetrics(context_, &metrics, 0, 0);
  EXPECT_GT(metrics.height.ToDouble(), 80);

  // In a box of 5 by 5 not even size 6 fits, so the minimum comes back as it is, without an error.
  // A caller can therefore get a size whose text overflows.
  const Fixed tiny = TextServices().FitText(context_, text.get(), &attributes, Fixed::FromInt(5),
                                            Fixed::FromInt(5), kVerdLayoutWrap, Fixed::FromInt(6));
  EXPECT_EQ(tiny, Fixed::FromInt(6));  // nothing fits: the minimum
}

TEST_F(TextServicesTest, ContextsOfOneDocumentShareFontsAndReopeningWorks) {
  const VerdTextAttributes attributes = Attributes("Helvetica", 12);
  Plain(u"first", attributes, Box(0, 0, 100, 100), 0);
  const std::vector<VerdUsedFont> before = Used(context_);
  ASSERT_EQ(before.size(), 1U);
  TextServices().CloseContext(context_);

  // Stored in context_ again, so that TearDown closes the new context and not the one already
  // closed.
  context_ = TextServices().OpenContext(page_.doc(), 0, 1);
  // The list of used fonts belongs to the context and starts empty, while the font objects belong
  // to the document: the next layout must find the same key and object again.
  EXPECT_TRUE(Used(context_).empty());
  Plain(u"second", attributes, Box(0, 0, 100, 100), 0);
  const std::vector<VerdUsedFont> after = Used(context_);
  ASSERT_EQ(after.size(), 1U);
  EXPECT_EQ(after[0].key, before[0].key);
  EXPECT_EQ(after[0].font.word1, before[0].font.word1);  // one font object for both texts
}

TEST_F(TextServicesTest, RefusesWhatItCannotLayOut) {
  // Size 0 is wrong for each LayoutPlainText call below. The call with a null context must still
  // complain about the context, so the context has to be checked before the size.
  VerdTextAttributes attributes = Attributes("Helvetica", 0);
  const OwnedText text(u"x");
  const FixedRect box = Box(0, 0, 10, 10);
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"size 0",
       [&] { TextServices().LayoutPlainText(context_, text.get(), &attributes, &box, 0); },
       "font size"},
      {"no context",
       [&] { TextServices().LayoutPlainText(nullptr, text.get(), &attributes, &box, 0); },
       "context"},
      {"bad version", [&] { TextServices().OpenContext(page_.doc(), 0, 2); }, "version"},
      {"foreign layout",
       [&] {
         // A valid address, but of attributes and not of anything CreateLayout returned. The
         // service has to tell its own layouts apart and raise an error that speaks of the layout.
         TextServices().LayoutToContent(context_, reinterpret_cast<VerdTextLayout>(&attributes),
                                        &box, 0, Fixed{}, nullptr);
       },
       "layout"},
  };
  for (const Case& c : cases) {
    // Each refusal must carry the same code, so the detail is searched for a word that shows which
    // check raised it.
    const HostError error = ErrorOf(c.call);
    EXPECT_EQ(error.code(), kErrBadParameter) << c.name;
    EXPECT_NE(error.detail().find(c.says), std::string::npos) << c.name << ": " << error.detail();
  }
}

TEST_F(TextServicesTest, BoldAndItalicRunsTakeTheirOwnFaces) {
  const SXCabinet spans = cabinet_ops::NewCabinet();
  // Bold is asked for by weight (700 against 400) and italic by style name, so each piece differs
  // from the first in one property.
  const struct {
    const char16_t* text;
    int weight;
    const char* style;
  } pieces[] = {
      {u"regular ", 400, "normal"}, {u"bold ", 700, "normal"}, {u"italic", 400, "italic"}};
  for (std::size_t i = 0; i < std::size(pieces); ++i) {
    const SXCabinet span = cabinet_ops::NewCabinet();
    cabinet_ops::PutText(span, "text", NewTextObjectFor(pieces[i].text));
    cabinet_ops::PutInt(span, "fontWeight", pieces[i].weight);
    // The style is stored as a host text, so the plain ASCII name is widened character by
    // character into UTF-16.
    cabinet_ops::PutText(span, "fontStyle",
                         NewTextObjectFor(std::u16string(
                             pieces[i].style, pieces[i].style + std::strlen(pieces[i].style))));
    cabinet_ops::PutCabinet(spans, std::to_string(i).c_str(), span);
  }
  const VerdTextAttributes attributes = Attributes("Helvetica", 14);
  const FixedRect box = Box(20, 300, 380, 400);
  page_.AddToPage(TakeContent(TextServices().LayoutRichText(context_, spans, &attributes, &box, 0)),
                  context_);
  cabinet_ops::DestroyCabinet(spans);
  // Three pieces in one family must use three fonts. A service that faked bold or italic from the
  // regular face would report fewer.
  EXPECT_EQ(Used(context_).size(), 3U);
  int status = 0;
  const std::string fonts = RunCommand("pdffonts '" + page_.Save("faces.pdf") + "'", &status);
  EXPECT_NE(fonts.find("Bold"), std::string::npos) << fonts;
  EXPECT_NE(fonts.find("Italic"), std::string::npos) << fonts;
}

// Does without the fixture, whose page stays open until after TearDown; here the page is held by
// pointer so that it can go while the context is still open.
TEST(TextServicesDocumentTest, AContextOfAClosedDocumentRefusesToLayOut) {
  auto page = std::make_unique<LayoutTestDocument>();
  VerdTextContext context = TextServices().OpenContext(page->doc(), 0, 1);
  // Destroys the document under the open context. The context handle has to stay usable: the
  // layout call must answer with an error that says "closed", and CloseContext below must still
  // accept it.
  page.reset();
  const VerdTextAttributes attributes = Attributes("Helvetica", 12);
  const OwnedText text(u"gone");
  const FixedRect box = Box(0, 0, 100, 100);
  const HostError error =
      ErrorOf([&] { TextServices().LayoutPlainText(context, text.get(), &attributes, &box, 0); });
  EXPECT_EQ(error.code(), kErrBadParameter);
  EXPECT_NE(error.detail().find("closed"), std::string::npos) << error.detail();
  TextServices().CloseContext(context);
}

TEST(FamilyFontMetricsTest, ScaleWithTheSize) {
  VerdFontMetrics twelve{}, twentyFour{};
  // Takes no context, so a family can be measured without a document. Ascent and descent are
  // checked loosely as they depend on the face, but doubling the size must double the line height
  // to within 0.01.
  TextServices().GetFamilyFontMetrics(nullptr, "Helvetica", false, false, Fixed::FromInt(12),
                                      &twelve);
  TextServices().GetFamilyFontMetrics(nullptr, "Helvetica", false, false, Fixed::FromInt(24),
                                      &twentyFour);
  EXPECT_GT(twelve.ascent.ToDouble(), 7);
  EXPECT_LT(twelve.ascent.ToDouble(), 12);
  EXPECT_GT(twelve.descent.ToDouble(), 1);
  EXPECT_NEAR(twentyFour.lineHeight.ToDouble(), 2 * twelve.lineHeight.ToDouble(), 0.01);
}

}  // namespace
}  // namespace verdant::testing
