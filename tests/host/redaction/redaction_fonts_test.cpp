// Text in each kind of font, drawn by a form that two pages share: the
// marked word leaves the first page, whose other words stay where they
// were, and the second page keeps everything.

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cmath>
#include <functional>

#include "host/document/model/model_document.h"
#include "host/document/objects/low_level_document.h"
#include "host/tables/served_tables.h"
#include "host/text/layout/layout/content_writer.h"
#include "host/text/layout/layout/laid_text.h"
#include "host/text/layout/shaping/styled_text.h"
#include "host/text/layout/subsetting/document_fonts.h"
#include "pdmodel_table.h"
#include "tests/host/redaction/redaction_fixture.h"

namespace verdant::testing {
namespace {

// In points: enough for rounding in the written numbers, far less than the width of a letter.
constexpr double kSamePlace = 0.05;
const char16_t kLine[] = u"Alpha Zulutoken Omega";

/// The content that shows kLine at (72, 700) and the font it needs.
struct ShownLine {
  // Has to select its font as /F1, the name under which WriteFixture puts the font into the form's
  // resources.
  std::string content;
  QPDFObjectHandle font;
};

// Takes the document argument without using it, so that the three makers share one signature and
// can stand in FontCase.
ShownLine StandardFont(QPDF& pdf, LowLevelDocument*) {
  return {"BT /F1 12 Tf 72 700 Td (Alpha Zulutoken Omega) Tj ET\n",
          pdf.makeIndirectObject(
              QPDFObjectHandle::parse("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"))};
}

/// A Type 3 font whose glyphs are boxes of their widths, named for letters.
ShownLine TypeThreeFont(QPDF& pdf, LowLevelDocument*) {
  QPDFObjectHandle procs = QPDFObjectHandle::newDictionary();
  std::string differences = "[32 /space";
  std::string widths;
  for (char c = 'A'; c <= 'z'; ++c) {
    // Six punctuation codes lie between 'Z' and 'a'; they get no glyph of their own.
    if (!std::isalpha(static_cast<unsigned char>(c))) continue;
    // The widths differ from letter to letter, so a wrong advance would show as a shifted word:
    // 'A' is 65, a multiple of 13, and gets 400, while 'Z' is 90, with remainder 12, and gets 520.
    // The /Widths entry below has to use the same formula.
    const int width = 400 + 10 * (c % 13);
    // The first number before d1 is the advance. The box is drawn 50 units narrower, which leaves
    // a gap between neighbouring letters.
    procs.replaceKey(std::string("/") + c,
                     QPDFObjectHandle::newStream(
                         &pdf, std::to_string(width) + " 0 0 0 " + std::to_string(width) +
                                   " 700 d1 0 0 " + std::to_string(width - 50) + " 700 re f"));
  }
  procs.replaceKey("/space", QPDFObjectHandle::newStream(&pdf, "300 0 0 0 0 0 d1"));
  // Runs over the codes from /FirstChar 32 to /LastChar 122, which makes 91 widths. Codes that are
  // not letters are named /space and take its width of 300; code 32 adds no name, because the list
  // already starts with it.
  for (int code = 32; code <= 'z'; ++code) {
    const bool letter = std::isalpha(code) != 0;
    if (letter)
      differences += " /" + std::string(1, static_cast<char>(code));
    else if (code > 32)
      differences += " /space";
    widths += std::to_string(code == 32 || !letter ? 300 : 400 + 10 * (code % 13)) + " ";
  }
  // The matrix makes 1000 glyph units one unit of text, so at size 12 a width of 520 advances 6.24
  // points.
  QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 700] "
      "/FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 32 /LastChar 122 /Widths [" +
      widths + "] /Encoding << /Type /Encoding /Differences " + differences + "] >> >>"));
  font.replaceKey("/CharProcs", procs);
  font.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
  return {"BT /F1 12 Tf 72 700 Td (Alpha Zulutoken Omega) Tj ET\n", font};
}

/// A composite font (Identity-H, two-byte codes) embedded by the host's
/// text layout from a system font.
ShownLine CompositeFont(QPDF&, LowLevelDocument* low) {
  text_layout::StyledText styled;
  text_layout::TextStyle style;
  style.size = 12;
  styled.Append(kLine, style);
  const text_layout::LaidText laid = text_layout::LayOut(styled, std::nullopt);
  text_layout::WrittenContent written =
      text_layout::WriteContent(laid, text_layout::Placement{72, 540, 700, std::nullopt, 0},
                                text_layout::FontsOfDocument(*low));
  text_layout::EmbeddedFont* font = *written.fonts.begin();
  font->Update();
  std::string content = written.content;
  const std::string key = "/" + font->key();
  for (std::size_t at; (at = content.find(key)) != std::string::npos;)
    content.replace(at, key.size(), "/F1");
  return {content, font->font()};
}

/// A file whose two pages draw one form that shows the line.
std::string WriteFixture(const std::string& path,
                         const std::function<ShownLine(QPDF&, LowLevelDocument*)>& make) {
  // Built through the host and not with qpdf alone, because the composite maker needs the host's
  // document to embed its font.
  const PDDoc doc = PDModelServed().table.NewScratchDoc();
  LowLevelDocument& low = DocumentOf(PDModelServed().table.ZilDocOfDoc(doc), "fixture");
  QPDF& pdf = low.pdf();
  const ShownLine line = make(pdf, &low);
  // One form object serves both pages. To clean page 0 alone, the redaction has to give that page
  // a version of its own and leave this one to page 1.
  QPDFObjectHandle form = QPDFObjectHandle::newStream(&pdf, line.content);
  form.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/Form"));
  // The box covers the whole page and no matrix is set, so the text position inside the form is
  // also its position on the page.
  form.getDict().replaceKey("/BBox", QPDFObjectHandle::parse("[0 0 612 792]"));
  form.getDict().replaceKey("/Resources", QPDFObjectHandle::parse("<< /Font << >> >>"));
  form.getDict().getKey("/Resources").getKey("/Font").replaceKey("/F1", line.font);
  for (int n = 0; n < 2; ++n) {
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
    page.replaceKey("/Resources", QPDFObjectHandle::parse("<< /XObject << >> >>"));
    page.getKey("/Resources").getKey("/XObject").replaceKey("/Fm1", form);
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "q /Fm1 Do Q\n"));
    QPDFPageDocumentHelper(pdf).addPage(page, false);
  }
  SaveDocument(doc, path);
  PDModelServed().table.CloseDoc(doc);
  return path;
}

// The name becomes the ending of the test's name, so it has to be unique and made of letters and
// digits.
struct FontCase {
  const char* name;
  std::function<ShownLine(QPDF&, LowLevelDocument*)> make;
};

class RedactionFonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(RedactionFonts, TheMarkedWordGoesFromItsPageAlone) {
  Scratch scratch;
  const std::string source = WriteFixture(scratch.Path("in.pdf"), GetParam().make);
  // Measured from the saved source with the same tool that measures the result, so both sides of
  // the comparison carry the same rounding.
  const std::vector<Word> before = WordsOf(source, 0);
  const auto secret = std::find_if(before.begin(), before.end(),
                                   [](const Word& w) { return w.text == "Zulutoken"; });
  ASSERT_NE(secret, before.end()) << Shell("pdftotext '" + source + "' -");
  const std::string target = scratch.Path("out.pdf");
  {
    const PDDoc doc = OpenDocument(source);
    // Exactly the word's box without a margin; the spaces on both sides keep the neighbours out of
    // it.
    const std::vector<RedactionArea> areas{
        AreaOver(0, secret->left, secret->bottom, secret->right, secret->top)};
    const RedactionApplyRequest request = RequestFor(areas);
    EXPECT_TRUE(Tool().ApplyRedaction(doc, &request));
    SaveDocument(doc, target);
    PDModelServed().table.CloseDoc(doc);
  }
  const std::vector<Word> after = WordsOf(target, 0);
  std::vector<std::string> texts;
  for (const Word& w : after) texts.push_back(w.text);
  // An exact list, so it also fails when a letter of the marked word survives or a neighbour loses
  // one.
  EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "Omega"}));
  for (const Word& w : after) {
    const auto old =
        std::find_if(before.begin(), before.end(), [&](const Word& b) { return b.text == w.text; });
    ASSERT_NE(old, before.end());
    // "Omega" is the telling word: it follows the removed one on the same line, so it stays in
    // place only if the lost advance is made up for exactly.
    EXPECT_NEAR(w.left, old->left, kSamePlace) << w.text;
    EXPECT_NEAR(w.right, old->right, kSamePlace) << w.text;
    EXPECT_NEAR(w.bottom, old->bottom, kSamePlace) << w.text;
  }
  EXPECT_EQ(Shell("mutool draw -q -F txt '" + target + "' 1 2>/dev/null | grep -c Zulutoken"),
            "0\n");
  // Page 2 still draws the line through the form, so one line of its text has to hold the word.
  EXPECT_EQ(Shell("pdftotext -q -f 2 -l 2 '" + target + "' - | grep -c Zulutoken"), "1\n");
}

INSTANTIATE_TEST_SUITE_P(Kinds, RedactionFonts,
                         ::testing::Values(FontCase{"Standard", StandardFont},
                                           FontCase{"TypeThree", TypeThreeFont},
                                           FontCase{"Composite", CompositeFont}),
                         [](const auto& each) { return std::string(each.param.name); });

}  // namespace
}  // namespace verdant::testing
