// verdant --batch applying redaction marks: a script marks areas over words
// and runs the apply button's command; the saved file no longer holds the
// words, nor the marks, and is sound.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "batch_folder_test.h"
#include "program_run.h"

namespace {

std::string Output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::array<char, 256> chunk{};
  while (pipe && fgets(chunk.data(), chunk.size(), pipe.get()) != nullptr) out += chunk.data();
  return out;
}

/// Three lines of Helvetica 12 at x 72: "Public Secret Words" at y 700,
/// "Hidden Figures Here" at y 680, "Open Ending" at y 660.
void WriteWordsPdf(const std::string& path) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle font = pdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  QPDFObjectHandle page =
      pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 612 792] >>"));
  page.replaceKey("/Resources", QPDFObjectHandle::parse("<< /Font << >> >>"));
  page.getKey("/Resources").getKey("/Font").replaceKey("/F1", font);
  page.replaceKey("/Contents",
                  QPDFObjectHandle::newStream(&pdf,
                                              "BT /F1 12 Tf 72 700 Td (Public Secret Words) Tj\n"
                                              "0 -20 Td (Hidden Figures Here) Tj\n"
                                              "0 -20 Td (Open Ending) Tj ET\n"));
  QPDFPageDocumentHelper(pdf).addPage(page, false);
  QPDFWriter writer(pdf, path.c_str());
  writer.write();
}

class BatchRedactionTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchRedactionTest() : BatchFolderTest("redaction", 200) {}
};

// "Secret" spans about x 108..143 on the first line, "Figures" about
// x 113..154 on the second; the marks stay inside the lines' heights.
constexpr const char* kMarksAndApplies =
    "this.addAnnot({ type: 'Redact', page: 0, rect: [107, 697, 144, 711] });\n"
    "this.addAnnot({ type: 'Redact', page: 0, rect: [111, 677, 155, 691] });\n"
    "console.log(this.getVidadi().length);\n"
    "app.runCommand('Vidadi:Tool:ApplyRedactions');\n"
    "console.log(this.getVidadi().length);\n";

TEST_F(BatchRedactionTest, AppliedMarksTakeTheirWordsAndLeaveTheRest) {
  WriteWordsPdf(Path("words.pdf"));
  const auto run = Batch(kMarksAndApplies, "words.pdf", {"-o", Path("out.pdf"), "--yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2\n0\n") << run.err;  // the marks went once applied

  const std::string text = Output("pdftotext -q '" + Path("out.pdf") + "' -");
  EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
  EXPECT_EQ(text.find("Figures"), std::string::npos) << text;
  for (const char* kept : {"Public", "Words", "Hidden", "Here", "Open", "Ending"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << " went too: " << text;
  EXPECT_EQ(Output("qpdf --check '" + Path("out.pdf") + "' >/dev/null 2>&1; echo $?"), "0\n");

  QPDF saved;
  saved.processFile(Path("out.pdf").c_str());
  QPDFObjectHandle page = saved.getAllPages().at(0);
  QPDFObjectHandle annots = page.getKey("/Annots");
  if (annots.isArray()) {
    for (QPDFObjectHandle annot : annots.aitems())
      EXPECT_FALSE(annot.getKey("/Subtype").isNameAndEquals("/Redact"));
  }
}

TEST_F(BatchRedactionTest, ApplyingWithoutMarksChangesNothing) {
  WriteWordsPdf(Path("words.pdf"));
  const auto run = Batch("app.runCommand('Vidadi:Tool:ApplyRedactions');\n", "words.pdf",
                         {"-o", Path("out.pdf"), "--yes"});
  EXPECT_EQ(Output("pdftotext -q '" + Path("out.pdf") + "' - | grep -c Secret"), "1\n") << run.err;
}

}  // namespace
