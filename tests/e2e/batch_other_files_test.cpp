// verdant --batch over files other programs made: one cut short opens with
// what it still holds, says it was damaged and saves whole; comments read
// and saved keep every entry (a missing appearance and a note's normal form
// come with a change), and those without a name go by the same one each run.
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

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

TEST_F(BatchOtherFilesTest, CommentsReadAndSavedKeepTheirEntriesUntilTheyChange) {
  Write("other.pdf", ForeignComments());
  const auto read = Batch(
      "var a = this.getVidadi(); var s = [];\n"
      "for (var i = 0; i < a.length; i++) s.push(a[i].type, a[i].contents, a[i].popupOpen);\n"
      "console.log(a.length);\n"
      "console.log(this.exportComments('" +
          Path("read.fdf") + "'));\n",
      "other.pdf", {"-o", Path("read.pdf")});
  ASSERT_EQ(read.status, 0) << read.err;
  // An export of the stamp without an appearance has nothing to warn of.
  EXPECT_EQ(read.out, "3\n3\n");
  QPDF before;
  before.processFile(Path("other.pdf").c_str());
  QPDF after;
  after.processFile(Path("read.pdf").c_str());
  // Read only: every comment keeps its entries, also those without an appearance.
  for (int i = 0; i < 3; ++i) {
    for (const char* key : {"/Rect", "/C", "/T", "/M", "/F", "/Subtype", "/Open"})
      EXPECT_EQ(AnnotOf(after, i).getKey(key).unparse(), AnnotOf(before, i).getKey(key).unparse())
          << i << " " << key;
    // The damaged file is written whole, so objects are numbered anew.
    for (const char* key : {"/AP", "/Popup"})
      EXPECT_EQ(AnnotOf(after, i).hasKey(key), AnnotOf(before, i).hasKey(key)) << i << " " << key;
  }
  EXPECT_EQ(AnnotOf(after, 0).getKey("/AP").getKey("/N").getStreamData()->getSize(), 10u);

  const auto changed = Batch(
      "var a = this.getVidadi();\n"
      "for (var i = 0; i < a.length; i++) a[i].contents = 'changed ' + i;\n",
      "other.pdf", {"-o", Path("changed.pdf")});
  ASSERT_EQ(changed.status, 0) << changed.err;
  QPDF edited;
  edited.processFile(Path("changed.pdf").c_str());
  // Changed, each names its page, which reading alone never wrote.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(AnnotOf(after, i).hasKey("/P")) << i;
    EXPECT_TRUE(AnnotOf(edited, i).getKey("/P").isPageObject()) << i;
  }
  // The stamp gets the appearance it lacked, and keeps the rest.
  EXPECT_TRUE(AnnotOf(edited, 1).getKey("/AP").getKey("/N").isStream());
  for (const char* key : {"/Name", "/C", "/T"})
    EXPECT_EQ(AnnotOf(edited, 1).getKey(key).unparse(), AnnotOf(before, 1).getKey(key).unparse())
        << key;
  // The note takes its normal form: its pop-up holds the open state, it
  // neither zooms nor turns, and it is as large as its icon.
  QPDFObjectHandle note = AnnotOf(edited, 2);
  EXPECT_FALSE(note.hasKey("/Open"));
  EXPECT_EQ(note.getKey("/F").getIntValue() & 24, 24);
  EXPECT_TRUE(note.getKey("/Popup").getKey("/Open").isBool());
  EXPECT_EQ(note.getKey("/Contents").getUTF8Value(), "changed 2");
  EXPECT_EQ(Status("qpdf --check '" + Path("changed.pdf") + "'"), 0);
}

/// ForeignComments' square and note without appearances, with their pages
/// named (or not: /P is optional) and two squares alike, written by qpdf so
/// that saves append.
void WriteUnnamedComments(const std::string& path, bool namePages = true) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFObjectHandle page = pdf.makeIndirectObject(
      QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 300 300] /Annots [] >>"));
  pdf.addPage(page, false);
  page = pdf.getAllPages().at(0);
  for (const char* text :
       {"<< /Type /Annot /Subtype /Text /Rect [20 200 60 260] /F 4 /C [] /Open true "
        "/Contents (a note) /T (Other) >>",
        "<< /Type /Annot /Subtype /Square /Rect [100 100 160 160] /F 4 /C [1 0 0] "
        "/BS << /W 6 >> >>",
        "<< /Type /Annot /Subtype /Square /Rect [100 100 160 160] /F 4 /C [1 0 0] "
        "/BS << /W 6 >> >>"}) {
    QPDFObjectHandle annot = pdf.makeIndirectObject(QPDFObjectHandle::parse(text));
    if (namePages) annot.replaceKey("/P", page);
    page.getKey("/Annots").appendItem(annot);
  }
  QPDFWriter writer(pdf, path.c_str());
  writer.setStaticID(true);
  writer.write();
}

TEST_F(BatchOtherFilesTest, ReadingEveryCommentAndSavingWritesTheSameBytes) {
  for (const bool namePages : {true, false}) {
    SCOPED_TRACE(namePages ? "with /P" : "without /P");
    WriteUnnamedComments(Path("unnamed.pdf"), namePages);
    const auto run = Batch(
        "var a = this.getVidadi();\n"
        "for (var i = 0; i < a.length; i++)\n"
        "  [a[i].type, a[i].name, a[i].rect, a[i].contents, a[i].popupOpen, a[i].author,\n"
        "   a[i].page];\n"
        "console.log(this.exportComments('" +
            Path("read.fdf") + "'));\n",
        "unnamed.pdf", {"-o", Path("out.pdf")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3\n");
    EXPECT_EQ(Read("out.pdf"), Read("unnamed.pdf"));
  }
}

TEST_F(BatchOtherFilesTest, CommentsWithoutNamesGoByTheSameNamesInEveryRun) {
  WriteUnnamedComments(Path("unnamed.pdf"));
  const std::string list =
      "var a = this.getVidadi(); var n = [];\n"
      "for (var i = 0; i < a.length; i++) n.push(a[i].name);\n"
      "console.log(n.join(' '));\n";
  const auto first = Batch(list, "unnamed.pdf");
  const auto second = Batch(list, "unnamed.pdf");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, second.out);
  std::vector<std::string> names;
  for (std::size_t at = 0, end; (end = first.out.find_first_of(" \n", at)) != std::string::npos;
       at = end + 1)
    names.push_back(first.out.substr(at, end - at));
  ASSERT_EQ(names.size(), 3u);
  EXPECT_NE(names[1], names[2]);  // the squares alike are told apart

  // Found by name in a run that read nothing before; an export names them
  // and its document, so that taking it back replaces rather than adds.
  const std::string fdf = Path("own.fdf");
  const auto back = Batch("var found = this.getAnnot(0, '" + names[0] +
                              "'); console.log(found ? found.contents : 'missing');\n"
                              "console.log(this.exportComments('" +
                              fdf +
                              "'));\n"
                              "console.log(this.importComments('" +
                              fdf +
                              "').imported, this.getVidadi().length);\n"
                              "console.log(app.openDocument('" +
                              fdf + "') === this);\n",
                          "unnamed.pdf");
  ASSERT_EQ(back.status, 0) << back.err;
  // Opened, the file goes into the open document it names (as a reviewer's
  // returned comments, which the merge keeps apart from the owner's).
  EXPECT_EQ(back.out.rfind("a note\n3\n3 3\n", 0), 0u) << back.out;
  EXPECT_TRUE(back.out.ends_with("true\n")) << back.out;
  QPDF exported;
  exported.processFile(fdf.c_str());
  QPDFObjectHandle dict = exported.getTrailer().getKey("/Root").getKey("/FDF");
  EXPECT_EQ(dict.getKey("/F").getStringValue(), "unnamed.pdf");
  EXPECT_TRUE(dict.getKey("/ID").isArray());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(dict.getKey("/Annots").getArrayItem(i).getKey("/NM").getStringValue(), names[i]);

  // A document that moved is found by its identifier.
  fs::rename(Path("unnamed.pdf"), Path("moved.pdf"));
  const auto moved = Batch("console.log(app.openDocument('" + fdf + "') === this);\n", "moved.pdf");
  ASSERT_EQ(moved.status, 0) << moved.err;
  EXPECT_EQ(moved.out, "true\n");
}

// Opening one's own export brings nothing in twice: its comments are those
// of the document as they stand, whoever wrote them.
TEST_F(BatchOtherFilesTest, OpeningOnesOwnExportDoublesNoComment) {
  const auto made = Batch(
      "this.addAnnot({type: 'Square', page: 0, rect: [20, 20, 80, 80], name: 'sq',\n"
      "               author: 'Other', contents: 'a square'});\n"
      "this.addAnnot({type: 'Text', page: 0, point: [100, 200], name: 'nt',\n"
      "               contents: 'a note'});\n",
      "in.pdf", {"-o", Path("named.pdf")});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string fdf = Path("own.fdf");
  const auto back = Batch("this.exportComments('" + fdf +
                              "');\n"
                              "console.log(app.openDocument('" +
                              fdf +
                              "') === this);\n"
                              "console.log(this.getVidadi().map(function (a) {\n"
                              "  return a.name + '=' + a.contents; }).sort().join(' '));\n",
                          "named.pdf", {"--yes"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, "true\nnt=a note sq=a square\n") << back.err;
}

// Comments of another program that carry names but no dates: no date tells
// one's own export from a change, so what it says decides. An FDF naming one
// of them with other words (in a file of more than one author) still comes
// in beside it under a new name.
TEST_F(BatchOtherFilesTest, UndatedCommentsComeBackFromOnesOwnExportOnce) {
  QPDF pdf;
  pdf.emptyPDF();
  pdf.addPage(pdf.makeIndirectObject(
                  QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 300 300] /Annots [] >>")),
              false);
  QPDFObjectHandle page = pdf.getAllPages().at(0);
  for (const char* text : {"<< /Type /Annot /Subtype /Text /Rect [20 200 40 220] /NM (n-1) "
                           "/Contents (a note) /T (Other) >>",
                           "<< /Type /Annot /Subtype /Square /Rect [100 100 160 160] /NM (s-1) "
                           "/C [1 0 0] >>"})
    page.getKey("/Annots").appendItem(pdf.makeIndirectObject(QPDFObjectHandle::parse(text)));
  QPDFWriter writer(pdf, Path("undated.pdf").c_str());
  writer.setStaticID(true);
  writer.write();

  const std::string fdf = Path("undated.fdf");
  const std::string list =
      "console.log(this.getVidadi().map(function (a) {\n"
      "  return a.name + '=' + a.contents; }).sort().join(' '));\n";
  const auto own =
      Batch("this.exportComments('" + fdf + "');\n" + "app.openDocument('" + fdf + "');\n" + list,
            "undated.pdf");
  ASSERT_EQ(own.status, 0) << own.err;
  EXPECT_EQ(own.out, "n-1=a note s-1=\n");

  Write("other.fdf",
        "%FDF-1.2\n1 0 obj << /FDF << /F (undated.pdf) /Annots [2 0 R 3 0 R] >> >> endobj\n"
        "2 0 obj << /Type /Annot /Subtype /Text /Page 0 /Rect [20 200 40 220] /NM (n-1) "
        "/Contents (other words) /T (Other) >> endobj\n"
        "3 0 obj << /Type /Annot /Subtype /Text /Page 0 /Rect [60 200 80 220] /NM (t-1) "
        "/Contents (a third) /T (Third) >> endobj\n"
        "trailer << /Root 1 0 R >>\n%%EOF\n");
  const auto merged =
      Batch("app.openDocument('" + Path("other.fdf") + "');\n" + list, "undated.pdf");
  ASSERT_EQ(merged.status, 0) << merged.err;
  // The last line lists them; the warning before it says what was renamed.
  const std::string listed = merged.out.substr(merged.out.rfind('\n', merged.out.size() - 2) + 1);
  EXPECT_EQ(listed.rfind("n-1-", 0), 0u) << merged.out;
  EXPECT_TRUE(listed.ends_with("=other words n-1=a note s-1= t-1=a third\n")) << merged.out;
  EXPECT_NE(merged.out.find("it names Other's comment"), std::string::npos) << merged.out;
}

TEST_F(BatchOtherFilesTest, ANewCommentsPopupOpensOnThePage) {
  const auto run = Batch(
      "var s = this.addAnnot({type: 'Square', page: 0, rect: [20, 20, 80, 80]});\n"
      "console.log(JSON.stringify(s.popupRect));\n",
      "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "[80,0,260,120]\n");
}

}  // namespace
