// verdant --batch over files other programs made: one cut short opens with
// what it still holds, says it was damaged and saves whole; comments read
// and saved untouched keep their entries, bar what the comment model writes
// of a comment it reads (a missing appearance, a note's normal form).
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/needs/machine_needs.h"

namespace {

namespace fs = std::filesystem;

// Debian's r-doc-pdf puts the manual here (packages.txt installs it).
constexpr const char* kManual = "/usr/share/doc/r-doc-pdf/manual/R-intro.pdf";
constexpr std::size_t kCut = 20000;

int Status(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class BatchOtherFilesTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchOtherFilesTest() : BatchFolderTest("otherfiles", 300) {}
};

TEST_F(BatchOtherFilesTest, AFileCutShortOpensAsOtherReadersOpenItAndSavesWhole) {
  VIDADI_NEEDS(fs::exists(kManual), kManual, "r-doc-pdf");
  std::ifstream manual(kManual, std::ios::binary);
  std::string start(kCut, '\0');
  manual.read(start.data(), static_cast<std::streamsize>(kCut));
  Write("cut.pdf", start);
  const auto run = Batch("console.log(this.pageCount > 0);\n", "cut.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "true\n");
  EXPECT_NE(run.err.find(Path("cut.pdf") + " was damaged"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("saving it writes the file whole"), std::string::npos) << run.err;
  // Written whole: a sound file whose first page draws.
  EXPECT_EQ(Status("qpdf --check '" + Path("out.pdf") + "'"), 0);
  EXPECT_EQ(
      Status("pdftoppm -r 20 -f 1 -l 1 -png '" + Path("out.pdf") + "' '" + Path("page") + "'"), 0);
  EXPECT_TRUE(fs::exists(Path("page-1.png")) || fs::exists(Path("page-01.png")));
}

/// A page with a square that has its own appearance, a stamp without one
/// and a note whose open state and empty rectangle another program wrote.
std::string ForeignComments() {
  return R"(%PDF-1.7
1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj
2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj
3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] /Annots [5 0 R 6 0 R 7 0 R] >> endobj
4 0 obj << /Type /XObject /Subtype /Form /BBox [0 0 50 50] /Length 10 >>
stream
0 0 1 RG S
endstream
endobj
5 0 obj << /Type /Annot /Subtype /Square /Rect [10 10 60 60] /C [0 0 1] /T (Other) /M (D:20200101000000Z) /AP << /N 4 0 R >> /F 4 >> endobj
6 0 obj << /Type /Annot /Subtype /Stamp /Rect [100 100 200 150] /Name /Approved /C [0 0 1] /T (Other) /M (D:20200101000000Z) >> endobj
7 0 obj << /Type /Annot /Subtype /Text /Rect [0 0 0 0] /Contents (a note) /Open true /T (Other) /M (D:20200101000000Z) >> endobj
trailer << /Root 1 0 R >>
%%EOF
)";
}

QPDFObjectHandle AnnotOf(QPDF& pdf, int index) {
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  return page.getKey("/Annots").getArrayItem(index);
}

TEST_F(BatchOtherFilesTest, CommentsReadAndSavedKeepWhatTheModelDoesNotWrite) {
  Write("other.pdf", ForeignComments());
  const auto run =
      Batch("console.log(this.getVidadi().length);\n", "other.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "3\n");
  QPDF before;
  before.processFile(Path("other.pdf").c_str());
  QPDF after;
  after.processFile(Path("out.pdf").c_str());
  // The square had its appearance: every entry stays as read.
  for (const char* key : {"/Rect", "/C", "/T", "/M", "/F", "/Subtype"})
    EXPECT_EQ(AnnotOf(after, 0).getKey(key).unparse(), AnnotOf(before, 0).getKey(key).unparse())
        << key;
  EXPECT_EQ(AnnotOf(after, 0).getKey("/AP").getKey("/N").getStreamData()->getSize(), 10u);
  EXPECT_FALSE(AnnotOf(after, 0).hasKey("/Popup"));
  // The stamp gets the appearance it lacked, and keeps the rest.
  EXPECT_TRUE(AnnotOf(after, 1).getKey("/AP").getKey("/N").isStream());
  for (const char* key : {"/Name", "/C", "/T", "/M"})
    EXPECT_EQ(AnnotOf(after, 1).getKey(key).unparse(), AnnotOf(before, 1).getKey(key).unparse())
        << key;
  // The note takes its normal form: its pop-up holds the open state, it
  // neither zooms nor turns, and it is as large as its icon.
  QPDFObjectHandle note = AnnotOf(after, 2);
  EXPECT_FALSE(note.hasKey("/Open"));
  EXPECT_EQ(note.getKey("/F").getIntValue() & 24, 24);
  EXPECT_TRUE(note.getKey("/Popup").getKey("/Open").isBool());
  EXPECT_EQ(note.getKey("/Contents").getUTF8Value(), "a note");
  EXPECT_EQ(Status("qpdf --check '" + Path("out.pdf") + "'"), 0);
}

}  // namespace
