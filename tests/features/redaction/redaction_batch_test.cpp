// verdant --batch applying redaction marks: app.runCommand with the apply
// command's or the toolbar button's name works on the run's document,
// which no window shows; the question before applying is answered by --yes.
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"

namespace {

std::string Output(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char chunk[256];
  while (pipe && fgets(chunk, sizeof chunk, pipe.get()) != nullptr) out += chunk;
  return out;
}

class RedactionBatchTest : public verdant::e2e::BatchFolderTest {
 protected:
  RedactionBatchTest() : BatchFolderTest("redactbatch", 600) {}

  /// "Public Secret Words" in Helvetica 12 at (72, 700); "Secret" spans
  /// about x 108..143.
  void SetUp() override {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
        "<< /Type /Page /MediaBox [0 0 612 792] /Resources << /Font << /F1 << /Type /Font "
        "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>"));
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(
                                     &pdf, "BT /F1 12 Tf 72 700 Td (Public Secret Words) Tj ET"));
    QPDFPageDocumentHelper(pdf).addPage(page, false);
    const std::string path = Path("words.pdf");  // the writer keeps the name until it writes
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
  }
};

constexpr const char* kMarkAndApply =
    "this.addAnnot({type: 'Redact', page: 0, rect: [107, 696, 144, 712]});\n"
    "app.runCommand('ApplyRedactions');\n";

TEST_F(RedactionBatchTest, TheApplyCommandRemovesTheMarkedWordWhenAccepted) {
  const auto run = Batch(kMarkAndApply, "words.pdf", {"-o", Path("out.pdf"), "--yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = Output("pdftotext -q '" + Path("out.pdf") + "' -");
  EXPECT_EQ(text.find("Secret"), std::string::npos) << text;
  EXPECT_NE(text.find("Public"), std::string::npos) << text;
  EXPECT_NE(text.find("Words"), std::string::npos) << text;
  EXPECT_EQ(Output("qpdf --check '" + Path("out.pdf") + "' >/dev/null 2>&1; echo $?"), "0\n");
  EXPECT_EQ(Output("qpdf --show-npages '" + Path("out.pdf") + "'"), "1\n");
}

TEST_F(RedactionBatchTest, TheApplyButtonTakesTheCommentsUnderTheMarksAndSaysHowMany) {
  // A square under the mark goes; a callout whose leader line alone
  // crosses it stays, as does a square elsewhere.
  const auto run = Batch(
      "this.addAnnot({type: 'Square', page: 0, rect: [110, 698, 140, 710], name: 'under',\n"
      "  strokeColor: ['RGB', 1, 0, 0]});\n"
      "this.addAnnot({type: 'FreeText', page: 0, intent: 'FreeTextCallout', name: 'callout',\n"
      "  rect: [300, 500, 400, 550], callout: [120, 704, 250, 525, 300, 525], contents: "
      "'Aside'});\n"
      "this.addAnnot({type: 'Square', page: 0, rect: [400, 100, 450, 150], name: 'far',\n"
      "  strokeColor: ['RGB', 1, 0, 0]});\n"
      "this.addAnnot({type: 'Redact', page: 0, rect: [107, 696, 144, 712]});\n"
      "app.runCommand('Vidadi:Tool:ApplyRedactions');\n"
      "console.log(this.getVidadi().map(function (a) { return a.name; }).sort().join(' '));\n",
      "words.pdf", {"-o", Path("out.pdf"), "--yes"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "callout far\n");
  EXPECT_NE(run.err.find("also removed 1 comment that lay under the marks"), std::string::npos)
      << run.err;
  EXPECT_EQ(Output("pdftotext -q '" + Path("out.pdf") + "' -").find("Secret"), std::string::npos);
  EXPECT_EQ(Output("qpdf --check '" + Path("out.pdf") + "' >/dev/null 2>&1; echo $?"), "0\n");
}

TEST_F(RedactionBatchTest, ADeclinedOrEmptyApplyIsAFailureOfTheRun) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> more;
  };
  const Case cases[] = {
      {"without --yes the question is declined", kMarkAndApply, {"-o", Path("declined.pdf")}},
      {"a document without marks",
       "app.runCommand('ApplyRedactions');\n",
       {"-o", Path("none.pdf"), "--yes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = Batch(c.script, "words.pdf", c.more);
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("ApplyRedactions"), std::string::npos) << run.err;
  }
  EXPECT_NE(Output("pdftotext -q '" + Path("words.pdf") + "' -").find("Secret"), std::string::npos)
      << "the input is not changed";
}

TEST_F(RedactionBatchTest, AnApplyThatFailsSaysWhyInTheLogAndFailsTheRun) {
  // The page's words cannot be read: its content stream does not decode.
  {
    QPDF pdf;
    pdf.processFile(Path("words.pdf").c_str());
    QPDFObjectHandle page = QPDFPageDocumentHelper(pdf).getAllPages().at(0).getObjectHandle();
    QPDFObjectHandle junk = pdf.newStream(std::string("this is no hex"));
    junk.replaceDict(QPDFObjectHandle::parse("<< /Filter /ASCIIHexDecode >>"));
    page.replaceKey("/Contents", junk);
    const std::string path = Path("unreadable.pdf");
    QPDFWriter writer(pdf, path.c_str());
    writer.setCompressStreams(false);
    writer.setDecodeLevel(qpdf_dl_none);
    writer.write();
  }
  const auto run = Batch(kMarkAndApply, "unreadable.pdf", {"-o", Path("out.pdf"), "--yes"});
  EXPECT_NE(run.status, 0);
  // The log names the command's document and why; the run fails as the
  // command's failure, not as a command that could not run on it.
  EXPECT_NE(run.out.find("Vidadi: run the command (unreadable.pdf): "), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("could not be removed on page 1"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("\"ApplyRedactions\" failed"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("cannot run on this document"), std::string::npos) << run.err;
}

}  // namespace
