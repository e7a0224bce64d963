// Text under an area leaves the file; every other word stays where it was.

#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "host/document/model/model_document.h"
#include "host/tables/served_tables.h"
#include "pdmodel_table.h"
#include "tests/host/redaction/redaction_fixture.h"
#include "tests/support/needs/machine_needs.h"

namespace verdant::testing {
namespace {

// Each edge may differ by this much, inclusive, in the units of the word boxes: a left edge at
// 72.00 still matches 72.04 but not 72.06. Saving may round coordinates a little, so exact
// equality would be too strict.
constexpr double kSamePlace = 0.05;

/// Applies the areas to a copy of `source` and saves it as `target`.
void Redact(const std::string& source, const std::string& target,
            const std::vector<RedactionArea>& areas) {
  const PDDoc doc = OpenDocument(source);
  const RedactionApplyRequest request = RequestFor(areas);
  // EXPECT rather than ASSERT lets a refused redaction still reach the save and the close below,
  // so the document does not stay open for the tests that follow.
  EXPECT_TRUE(Tool().ApplyRedaction(doc, &request));
  SaveDocument(doc, target);
  // Closing comes last because SaveDocument still needs the open document.
  PDModelServed().table.CloseDoc(doc);
}

bool SamePlace(const Word& a, const Word& b) {
  return a.text == b.text && std::abs(a.left - b.left) <= kSamePlace &&
         std::abs(a.right - b.right) <= kSamePlace && std::abs(a.bottom - b.bottom) <= kSamePlace &&
         std::abs(a.top - b.top) <= kSamePlace;
}

/// Every word not marked is found at its old place afterwards.
void ExpectNeighboursKept(const std::vector<Word>& before, const std::vector<Word>& after,
                          const std::vector<std::size_t>& marked) {
  for (std::size_t i = 0; i < before.size(); ++i) {
    // The indices in `marked` count words of `before`. They mean nothing in `after`, where removed
    // words have shifted the rest, so the search below goes by text and place instead.
    if (std::find(marked.begin(), marked.end(), i) != marked.end()) continue;
    const bool found = std::any_of(after.begin(), after.end(),
                                   [&](const Word& w) { return SamePlace(before[i], w); });
    EXPECT_TRUE(found) << "the word \"" << before[i].text << "\" moved or went";
  }
}

// Writes two lower-case digits per byte, so "Zulu" becomes 5a756c75. The loop variable is unsigned
// because a negative char would give an index outside the digit table.
std::string HexOf(const std::string& text) {
  static const char* digits = "0123456789abcdef";
  std::string hex;
  for (const unsigned char c : text) hex += {digits[c >> 4], digits[c & 15]};
  return hex;
}

/// A page of standard-font text shown by each text operator, one word in
/// marked content with a replacement text.
std::string WriteTextFixture(const std::string& path) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  // The baselines are 700, 680, 666, 652 and 632: Td counts from the start of the current line,
  // and the two quote operators first move down by the 14 set with TL. In the TJ array, -250 at 12
  // points opens a gap of 3 points. The double quote operator also sets word spacing 2 and
  // character spacing 1, which stay in force for the last line.
  const std::string content =
      "BT /F1 12 Tf 72 700 Td (Alpha Zulutoken Omega) Tj\n"
      "0 -20 Td [(Kilo ) -250 (Zulutoken) 120 ( Lima)] TJ\n"
      "14 TL (Mike Zulutoken November) '\n"
      "2 1 (Oscar Zulutoken Papa) \"\n"
      "0 -20 Td (Quebec ) Tj /Span << /ActualText (Zulutoken) >> BDC (Zulutoken) Tj EMC ( Romeo) "
      "Tj\n"
      "ET\n";
  QPDFObjectHandle page =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
  page.replaceKey("/Resources", QPDFObjectHandle::parse("<< /Font << >> >>"));
  // The handles returned by getKey share the page's own dictionaries, so the font added here
  // reaches the page without being put back.
  page.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, content));
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
  return path;
}

TEST(RedactionText, WordsUnderAreasGoAndTheirNeighboursStay) {
  Scratch scratch;
  const std::string source = WriteTextFixture(scratch.Path("text.pdf"));
  const std::vector<Word> before = WordsOf(source, 0);
  std::vector<RedactionArea> areas;
  std::vector<std::size_t> marked;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i].text != "Zulutoken") continue;
    marked.push_back(i);
    areas.push_back(AreaOver(0, before[i].left, before[i].bottom, before[i].right, before[i].top));
  }
  // One drawn word for each way of showing text: Tj, TJ, the two quote operators, and Tj inside
  // marked content. The ActualText copy is not drawn and adds no sixth. Stopping here keeps the
  // later searches from passing on a fixture that was never marked.
  ASSERT_EQ(marked.size(), 5u);
  const std::string target = scratch.Path("out.pdf");
  Redact(source, target, areas);

  // grep -c prints the count even when it finds nothing, so "0" is the output of a successful
  // search. Two independent extractors are asked, as they may read the same page differently.
  EXPECT_EQ(Shell("pdftotext -q '" + target + "' - | grep -c Zulutoken"), "0\n")
      << Shell("pdftotext -q '" + target + "' -");
  EXPECT_EQ(Shell("mutool draw -q -F txt '" + target + "' 2>/dev/null | grep -c Zulutoken"), "0\n");
  const std::string decoded = DecodedFile(target);
  // Searching the decoded file also covers text that is not drawn, such as the ActualText entry.
  EXPECT_EQ(decoded.find("Zulutoken"), std::string::npos);
  // Strings may be written in hex form, where the plain search sees nothing. The first four
  // letters are enough to catch a word that was only partly removed.
  EXPECT_EQ(decoded.find(HexOf("Zulu")), std::string::npos);
  ExpectNeighboursKept(before, WordsOf(target, 0), marked);
  // qpdf exits with 0 only when it has neither errors nor warnings, so a damaged but recoverable
  // file fails here too.
  EXPECT_EQ(Shell("qpdf --check '" + target + "' >/dev/null 2>&1; echo $?"), "0\n");
}

TEST(RedactionText, ARealManualKeepsEveryOtherWord) {
  const std::string manual = "/usr/share/doc/r-doc-pdf/manual/R-FAQ.pdf";
  VIDADI_NEEDS(std::filesystem::exists(manual), manual, "r-doc-pdf");
  Scratch scratch;
  const std::string target = scratch.Path("out.pdf");
  // Pages count from 0, as the one-page fixture above shows, so this is the third page.
  const int page = 2;
  const std::vector<Word> before = WordsOf(manual, page);
  // With at least 41 words, the loop below visits at least the indices 3, 10, 17, 24, 31 and 38.
  ASSERT_GT(before.size(), 40u);
  // Marks every seventh word of the page.
  std::vector<RedactionArea> areas;
  std::vector<std::size_t> marked;
  std::set<std::string> secrets;
  for (std::size_t i = 3; i < before.size(); i += 7) {
    // Words shorter than six bytes are left unmarked, so they are checked as neighbours instead.
    if (before[i].text.size() < 6) continue;
    marked.push_back(i);
    secrets.insert(before[i].text);
    areas.push_back(
        AreaOver(page, before[i].left, before[i].bottom, before[i].right, before[i].top));
  }
  Redact(manual, target, areas);
  const std::vector<Word> after = WordsOf(target, page);
  for (const Word& word : after) {
    for (const std::size_t i : marked) {
      // The same word may well occur elsewhere on the page, so only equal text at the old place
      // counts as a failure.
      EXPECT_FALSE(SamePlace(word, before[i])) << word.text << " is still there";
    }
  }
  ExpectNeighboursKept(before, after, marked);
  EXPECT_EQ(Shell("qpdf --check '" + target + "' >/dev/null 2>&1; echo $?"), "0\n");
}

}  // namespace
}  // namespace verdant::testing
