// Text written into content streams: string tokens, prepared texts, lines in
// boxes rendered on a page, and the search for the size that fits.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "appearance/fonts/font_resources.h"
#include "appearance/textwriter/content_text_writer.h"
#include "appearance/traverse/text_wrapping.h"
#include "appearance/writer/content_stream_writer.h"
#include "core/host/host_tables.h"
#include "core/text/scoped_pd_page.h"
#include "tests/appearance/traverse/font_dicts.h"
#include "tests/appearance/writer/drawn_page.h"
#include "tests/support/live_host.h"

namespace vidadi::content_tests {
namespace {

/// The advances of the printable ASCII codes in the installed metrics of the
/// face that stands in for Helvetica; 556 where the file says nothing.
std::vector<int> AsciiWidths() {
  // Indexed by character code. If the file cannot be opened, the loop ends at once and every code
  // keeps 556.
  std::vector<int> widths(256, 556);
  std::ifstream afm("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.afm");
  std::string line;
  while (std::getline(afm, line)) {
    // Reset for each line, so a line that does not match cannot reuse the numbers of the one
    // before.
    int code = -1, width = 0;
    // Both numbers must be read, and the range check keeps a negative code, which AFM files give
    // to unencoded glyphs, from being used as an index.
    if (std::sscanf(line.c_str(), "C %d ; WX %d", &code, &width) == 2 && code >= 32 && code < 127)
      widths[static_cast<std::size_t>(code)] = width;
  }
  return widths;
}

/// A Helvetica font with WinAnsi codes and the widths of its letters.
ZilObj Helvetica(ZilDoc doc) {
  const auto name = [&](const char* n) { return gHost.zil->NewName(doc, false, A(n)); };
  const auto number = [&](std::int64_t v) { return gHost.zil->NewInteger(doc, false, v); };
  const ZilObj font = gHost.zil->NewDict(doc, true, 8);
  gHost.zil->DictPut(font, A("Type"), name("Font"));
  gHost.zil->DictPut(font, A("Subtype"), name("Type1"));
  gHost.zil->DictPut(font, A("BaseFont"), name("Helvetica"));
  gHost.zil->DictPut(font, A("Encoding"), name("WinAnsiEncoding"));
  // FirstChar, LastChar and the Widths array have to agree: 255 - 32 + 1 = 224 entries, with code
  // c at index c - 32, so the blank is entry 0.
  gHost.zil->DictPut(font, A("FirstChar"), number(32));
  gHost.zil->DictPut(font, A("LastChar"), number(255));
  const ZilObj widths = gHost.zil->NewArray(doc, false, 224);
  // Static, so the metrics file is read on the first call only and later fonts share the result.
  static const std::vector<int> advances = AsciiWidths();
  for (int code = 32; code < 256; ++code)
    gHost.zil->ArrayPut(widths, code - 32, number(advances[static_cast<std::size_t>(code)]));
  gHost.zil->DictPut(font, A("Widths"), widths);
  const ZilObj descriptor = gHost.zil->NewDict(doc, true, 4);
  const ZilObj bbox = gHost.zil->NewArray(doc, false, 4);
  // In the order PDF gives a rectangle: left, bottom, right, top.
  const int box[] = {-166, -225, 1000, 931};
  for (int i = 0; i < 4; ++i) gHost.zil->ArrayPut(bbox, i, number(box[i]));
  gHost.zil->DictPut(descriptor, A("FontBBox"), bbox);
  gHost.zil->DictPut(descriptor, A("Descent"), number(-207));
  gHost.zil->DictPut(font, A("FontDescriptor"), descriptor);
  return font;
}

TEST(ContentText, StringTokensEscapeWhatPDFStringsCannotHold) {
  verdant::testing::LiveHost();
  // One-byte texts become literal strings in which parentheses, backslash, control codes and codes
  // above ASCII turn into three octal digits: "(" is 0x28, written \050, and 0xE9 is \351.
  // Two-byte texts become hexadecimal strings. The last case gives its length because it contains
  // zero bytes, at which a plain C string would stop.
  const struct {
    PreparedText text;
    const char* token;
  } cases[] = {
      {{"a(b", false}, "(a\\050b)"},
      {{"\xE9\\)", false}, "(\\351\\134\\051)"},
      {{"tab\there", false}, "(tab\\011here)"},
      {{std::string("\x00\x41\x00\x42", 4), true}, "<00410042>"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatStringToken(c.text), c.token);

  CContentStreamWriter out;
  // The text writer appends to the stream writer it is given, so its output is read from out.
  ContentTextWriter text(out);
  text.ShowText({"a(b", false});
  EXPECT_EQ(out.Text(), "(a\\050b) Tj\n");
}

TEST(ContentText, PreparedTextsLoseLineEndsAndTakeTheFontsCodes) {
  verdant::testing::LiveHost();
  const testing::ScratchDoc scratch;
  const ZilObj latin = scratch.SimpleFont(scratch.Name("WinAnsiEncoding"));
  const ZilObj japanese = scratch.CidFont("Japan1", "UniJIS-UCS2-H");
  const ZilObj korean = scratch.CidFont("Korea1", "UniKS-UCS2-H");
  // Line ends vanish in every case, and a null font still gives two-byte codes, high byte first.
  // The euro sign becomes 0x80 in WinAnsi. The backslash depends on the font: it is kept for the
  // Latin one, becomes the yen sign 00A5 for the Japanese one and FFE6 for the Korean one, which
  // also moves the yen and pound signs to FFE5 and FFE1.
  const struct {
    ZilObj font;
    std::u16string text;
    std::string codes;
    bool twoByte;
  } cases[] = {
      {latin, u"a\\b\r\nc\u20AC", "a\\bc\x80", false},
      {japanese, u"\\1", std::string("\x00\xA5\x00\x31", 4), true},
      {korean, u"\\\u00A5\u00A3", "\xFF\xE6\xFF\xE5\xFF\xE1", true},
      {ZilObj{}, u"x\ny", std::string("\x00x\x00y", 4), true},
  };
  for (const auto& c : cases) {
    const PreparedText prepared = PrepareTextForFont(c.text, c.font);
    EXPECT_EQ(prepared.codes, c.codes);
    EXPECT_EQ(prepared.twoByte, c.twoByte);
  }
}

TEST(ContentText, FittingSizesStayInRange) {
  verdant::testing::LiveHost();
  const testing::ScratchDoc scratch;
  const ZilObj font = Helvetica(scratch.doc());
  const Fixed minimum = Fixed::FromInt(4), maximum = Fixed::FromInt(40);
  const std::u16string text = u"The quick brown fox jumps over the lazy dog";
  const Fixed wrapped = FitTextSize(text, font, Fixed::FromInt(100), Fixed::FromInt(60), true,
                                    minimum, maximum, Fixed{});
  // Also rules out the -1 that reports that no size fits.
  ASSERT_GE(wrapped, minimum);
  EXPECT_LT(wrapped, maximum);
  // Without wrapping the width decides. The check further down reckons 43 characters at 0.667 em
  // against 200 * 1.6 = 320, which holds the size to about 11.
  const Fixed line = FitTextSize(text, font, Fixed::FromInt(200), Fixed::FromInt(60), false,
                                 minimum, maximum, Fixed{});
  EXPECT_GE(line, minimum);
  // On one line at that size the text is no wider than the box.
  EXPECT_LE(line.ToDouble() * 43 * 0.667, 200.0 * 1.6);
  // A single letter in a huge box must give the maximum itself, not a size just short of it.
  EXPECT_EQ(FitTextSize(u"x", font, Fixed::FromInt(500), Fixed::FromInt(500), false, minimum,
                        maximum, Fixed{}),
            maximum);
  // Even the minimum of 4 is too large for a box of 5 by 5. The result is then -1 and not the
  // minimum, so callers must test for it before setting a font.
  EXPECT_EQ(FitTextSize(text, font, Fixed::FromInt(5), Fixed::FromInt(5), false, minimum, maximum,
                        Fixed{}),
            Fixed::FromInt(-1));
}

using TextOnPage = DrawnPageTest;

TEST_F(TextOnPage, LinesSitInTheirBoxesAsAligned) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  const ZilObj font = Helvetica(Zil());
  CContentStreamWriter out;
  ContentTextWriter text(out);
  // Registers the font under the same name that SetFont uses below; a content stream can select a
  // font only through a name in its resources.
  out.AddFontResource(A("Helv"), kNullAtom, font);

  const std::u16string paragraph =
      u"Comments wrap inside their boxes; a long word like Donaudampfschifffahrt is cut.\r"
      u"A second paragraph (with parentheses and a backslash \\) follows.";
  // The box values are left, top, right, bottom with y growing upwards, so each box is 200 wide
  // and 200 high.
  const struct {
    FixedRect box;
    BoxAlignment alignment;
  } boxes[] = {
      {{F(50), F(750), F(250), F(550)}, BoxAlignment::kLeft},
      {{F(300), F(750), F(500), F(550)}, BoxAlignment::kCenter},
      {{F(50), F(500), F(250), F(300)}, BoxAlignment::kRight},
  };
  for (const auto& b : boxes) {
    // The frame is drawn before BeginText because PDF does not allow path operators inside a text
    // object.
    out.Rect(b.box.left, b.box.bottom, b.box.right - b.box.left, b.box.top - b.box.bottom);
    out.Stroke();
    text.BeginText();
    text.SetFont(A("Helv"), F(12));
    Fixed height{};
    text.WriteTextBlock(paragraph, font, b.box, b.alignment, true, &height);
    text.EndText();
    EXPECT_LE(height.ToDouble(), 200.0);
    // More than 48 means the paragraph took over four times the font size, so it really wrapped;
    // the check before it keeps the block within the 200 of its box.
    EXPECT_GT(height.ToDouble(), 12.0 * 4);
  }
  // One line without wrapping, its line end removed.
  text.BeginText();
  text.SetFont(A("Helv"), F(18));
  text.WriteTextBlock(u"Unwrapped\rline", font, {F(300), F(500), F(550), F(470)},
                      BoxAlignment::kLeft, false, nullptr);
  text.EndText();
  // The paragraph separator in the source must act as a break and not reach the stream as a raw
  // byte.
  EXPECT_EQ(out.Text().find("\r"), std::string::npos);
  // Has to come before saving, as the operators are only in the writer until now.
  out.WritePageContents(page.get());

  const std::string pdf = SaveChecked("aligned_text");
  const Picture picture = RenderPage(pdf, 1, Folder());
  // The counting below takes one pixel per point on a page 792 high, so any other height would
  // make the samples meaningless.
  ASSERT_EQ(picture.height, 792);
  // Counts dark pixels in an area given in page coordinates. Picture rows run downwards, so top
  // 748 becomes row 44 and bottom 700 becomes row 92, which is excluded.
  const auto inked = [&](int left, int top, int right, int bottom) {
    int dark = 0;
    for (int y = 792 - top; y < 792 - bottom; ++y)
      for (int x = left; x < right; ++x) dark += (picture.At(x, y) & 0xFF) < 0x80;
    return dark;
  };
  // Text begins at the left edge of the left box and ends at the right edge of the right one.
  EXPECT_GT(inked(52, 748, 70, 700), 20);
  // The sample stops at 248, two short of the frame at 250, so the stroked line does not count as
  // text.
  EXPECT_GT(inked(230, 498, 248, 450), 20);
  EXPECT_GT(inked(302, 498, 400, 470), 20);
}

TEST_F(TextOnPage, TextInFontsOfTheSystemWrapsAndShows) {
  const ScopedPDPage page(gHost.pdModel->AcquirePage(doc_, 0));
  const ZilObj resources = GetFormDefaultResources(Zil());
  // A CID font embedded with its code map (codes are UTF-16 units, widths by
  // CID), and a simple font of the WinAnsi code page.
  const struct {
    // Serves both to look the font up and to name it in the page's resources.
    const char* font;
    std::u16string text;
    FixedRect box;
  } cases[] = {
      {"DroidSansFallback",
       u"\u65E5\u672C\u8A9E\u306E\u6587\u7AE0\u306F\u5E45\u3067\u6298\u308A\u8FD4"
       u"\u3055\u308C\u307E\u3059\u3002\u300C\u5C0F\u3055\u306A\u3041\u300D\u3082\u3002",
       {F(72), F(720), F(232), F(560)}},
      {"DejaVuSans",
       u"Accents \u00E9\u00FC\u00DF\u00F1 and the euro \u20AC wrap at blanks like any "
       u"other text.",
       {F(300), F(720), F(460), F(560)}},
  };
  CContentStreamWriter out;
  ContentTextWriter writer(out);
  for (const auto& c : cases) {
    const ZilObj font = GetFontResource(resources, A(c.font));
    // Asserted, since measuring and writing below need a real font dictionary.
    ASSERT_EQ(gHost.zil->ObjectType(font), kZilDict) << c.font;
    const double width = MeasureTextWidth(c.text, font, false).ToDouble();
    EXPECT_GT(width, 10.0) << c.font;
    out.AddFontResource(A(c.font), kNullAtom, font);
    out.Rect(c.box.left, c.box.bottom, c.box.right - c.box.left, c.box.top - c.box.bottom);
    out.Stroke();
    writer.BeginText();
    writer.SetFont(A(c.font), F(16));
    Fixed height{};
    writer.WriteTextBlock(c.text, font, c.box, BoxAlignment::kLeft, true, &height);
    writer.EndText();
    // More than twice the size of 16 shows that the text broke into several lines in a box 160
    // wide.
    EXPECT_GT(height.ToDouble(), 16.0 * 2) << c.font;
  }
  out.WritePageContents(page.get());
  const std::string pdf = SaveChecked("system_fonts");
  const Picture picture = RenderPage(pdf, 1, Folder());
  ASSERT_EQ(picture.height, 792);
  const auto inked = [&](int left, int top, int right, int bottom) {
    int dark = 0;
    for (int y = 792 - top; y < 792 - bottom; ++y)
      for (int x = left; x < right; ++x) dark += (picture.At(x, y) & 0xFF) < 0x80;
    return dark;
  };
  for (const auto& c : cases) {
    const int left = static_cast<int>(c.box.left.ToDouble());
    const int right = static_cast<int>(c.box.right.ToDouble());
    EXPECT_GT(inked(left + 2, 718, right - 2, 640), 300) << c.font;
    // The strip starts 4 beyond the edge to miss the frame and ends at 30. For the first box that
    // is 236 to 262, well before the second box begins at 300, so any ink here would be text
    // running over.
    EXPECT_EQ(inked(right + 4, 718, right + 30, 562), 0) << c.font << " stays inside its box";
  }
}

}  // namespace
}  // namespace vidadi::content_tests
