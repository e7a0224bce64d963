// FDF between us and another program: PDFBox (driven by a small Java
// program of ours, compiled here) exports the comments of a PDF that we
// import, and reads the FDF we export. Left out where Java or PDFBox is not
// installed; under CI that fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/pdfbox_program.h"

namespace {

// std::system returns a wait status, not an exit code. A command ended by a signal, or one the
// shell cannot find (exit code 127), counts as failed.
bool Runs(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class PdfBoxFdfTest : public verdant::e2e::BatchFolderTest {
 protected:
  PdfBoxFdfTest() : BatchFolderTest("pdfbox", 300) {}

  void SetUp() override {
    VIDADI_NEEDS_PDFBOX();
    std::string errors;
    // The classes land in the test's own folder, where Java() looks for them through
    // PdfBoxCommand, so compiling must come before any call of it.
    ASSERT_TRUE(verdant::e2e::CompilePdfBox(PDFBOX_FDF_SOURCE, folder_, errors)) << errors;
  }

  /// Runs the Java program; its output lands in `out`.
  bool Java(const std::string& arguments, const std::string& out) {
    // The arguments reach the shell unquoted, so they must hold no spaces or shell characters.
    // Each call overwrites the error file, which therefore tells of the last run only.
    return Runs(verdant::e2e::PdfBoxCommand(folder_, "PdfBoxFdf") + " " + arguments + " >" +
                Path(out) + " 2>" + Path("java-errors.txt"));
  }

  /// Three comments on two pages, and a pop-up.
  void WriteCommented(const std::string& name) {
    // Written without a cross-reference table, which spares counting byte offsets when an object
    // is edited; qpdf rebuilds it below. /Size is the highest object number plus one, 8 + 1 = 9.
    Write("loose.pdf",
          "%PDF-1.7\n"
          "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
          "2 0 obj << /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >> endobj\n"
          "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [5 0 R 6 0 R] "
          ">> endobj\n"
          "4 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [7 0 R] >> "
          "endobj\n"
          "5 0 obj << /Type /Annot /Subtype /Square /Rect [10 10 60 40] /C [1 0 0] /T (Ann) "
          "/NM (sq-1) /Contents (a square by Ann) /P 3 0 R >> endobj\n"
          "6 0 obj << /Type /Annot /Subtype /Text /Rect [100 100 120 120] /T (Bob) /NM (tx-1) "
          "/Contents (a note by Bob) /Popup 8 0 R /P 3 0 R >> endobj\n"
          "7 0 obj << /Type /Annot /Subtype /Highlight /Rect [10 200 100 220] "
          "/QuadPoints [10 220 100 220 10 200 100 200] /C [1 1 0] /T (Cy) /NM (hl-1) "
          "/Contents (marked by Cy) /P 4 0 R >> endobj\n"
          "8 0 obj << /Type /Annot /Subtype /Popup /Rect [150 150 250 250] /Parent 6 0 R >> "
          "endobj\n"
          "trailer << /Root 1 0 R /Size 9 >>\n%%EOF\n");
    // qpdf exits with a non-zero status when it had to repair its input, even though it wrote the
    // result. A non-empty output file is therefore accepted as success as well.
    ASSERT_TRUE(Runs("qpdf " + Path("loose.pdf") + " " + Path(name) + " 2>/dev/null || test -s " +
                     Path(name)));
  }
};

// Sorting makes the output independent of the order in which the comments are returned, and
// pop-ups are left out because they carry no comment of their own.
constexpr const char* kListComments =
    "var seen = [];\n"
    "this.getVidadi().forEach(function (a) {\n"
    "  if (a.type !== 'Popup') seen.push(a.type + ' ' + a.page + ' ' + a.author + ' ' + "
    "a.contents);\n"
    "});\n"
    "console.log(seen.sort().join('\\n'));\n";

// Pages count from 0, so the highlight on the second page shows 1. Both directions are compared
// with this text, so the Java program's `read` has to print the same form and order as the script
// above.
constexpr const char* kTheComments =
    "Highlight 1 Cy marked by Cy\n"
    "Square 0 Ann a square by Ann\n"
    "Text 0 Bob a note by Bob\n";

TEST_F(PdfBoxFdfTest, WeImportWhatPdfBoxExports) {
  WriteCommented("commented.pdf");
  ASSERT_TRUE(Java("export " + Path("commented.pdf") + " " + Path("box.fdf"), "export.txt"))
      << Read("java-errors.txt");
  // The import goes into another document than the one exported from, so what is listed afterwards
  // came through the FDF.
  const auto run = Batch("var r = this.importComments('" + Path("box.fdf") +
                             "');\n"
                             "console.log(r.imported, r.refused, r.skippedPages);\n" +
                             kListComments,
                         "in.pdf", {"-o", Path("imported.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  // Three imported, none refused, no page skipped: the fourth annotation, the pop-up, is not
  // counted.
  EXPECT_EQ(run.out, std::string("3 0 0\n") + kTheComments);
}

TEST_F(PdfBoxFdfTest, PdfBoxReadsWhatWeExport) {
  WriteCommented("commented.pdf");
  const auto run =
      Batch("console.log(this.exportComments('" + Path("ours.fdf") + "'));\n", "commented.pdf");
  // The script only prints what exportComments returns; the file itself is judged by PDFBox
  // reading it back.
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(Java("read " + Path("ours.fdf"), "read.txt")) << Read("java-errors.txt");
  EXPECT_EQ(Read("read.txt"), kTheComments);
}

}  // namespace
