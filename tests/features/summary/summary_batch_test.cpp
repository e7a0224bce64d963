// Comment summaries made in batch runs: each layout on a two-page document
// with a chain of replies and a Japanese comment, the Summarize and
// DeleteAll commands by name. The files are judged by qpdf and Poppler's tools.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/fixture_pdfs.h"
#include "tests/e2e/program_run.h"

namespace {

// The comments: a rectangle with two replies, the reply to the reply
// listed before the reply it answers, and a Japanese note on page 2.
constexpr const char* kComments =
    "var a = this.addAnnot({ type: 'Square', page: 0, rect: [20, 120, 100, 180], name: 'a',\n"
    "  author: 'Ana', contents: 'Widen the left margin' });\n"
    "var x = this.addAnnot({ type: 'Text', page: 0, rect: [20, 120, 30, 130], name: 'x',\n"
    "  author: 'Ana', contents: 'Second reply answering Bo' });\n"
    "var b = this.addAnnot({ type: 'Text', page: 0, rect: [20, 120, 30, 130], name: 'b',\n"
    "  author: 'Bo', contents: 'First reply to Ana' });\n"
    "b.inReplyTo = 'a';\n"
    "x.inReplyTo = 'b';\n"
    "this.addAnnot({ type: 'Text', page: 1, rect: [60, 60, 80, 80], name: 'j', author: 'Ken',\n"
    "  contents: '\u65e5\u672c\u8a9e\u306e\u30b3\u30e1\u30f3\u30c8\u3067\u3059' });\n";

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

int Pages(const std::string& pdf) {
  const std::string info = Output("pdfinfo '" + pdf + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

class SummaryBatchTest : public verdant::e2e::BatchFolderTest {
 protected:
  SummaryBatchTest() : BatchFolderTest("summary", 300) {}

  /// The summary's text, after checking that the file is sound.
  std::string CheckedText(const std::string& pdf) {
    EXPECT_EQ(std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()), 0) << pdf;
    return Output("pdftotext -enc UTF-8 '" + pdf + "' - 2>/dev/null");
  }
};

TEST_F(SummaryBatchTest, EveryLayoutListsTheThreadsParentsFirst) {
  struct Layout {
    const char* name;
    const char* twoUp;
    const char* seqNum;
    const char* noDoc;
    int pages;  // a picture and a report page for each page with pictures
  };
  const Layout layouts[] = {
      {"comments-only", "false", "false", "true", 1},
      {"numbers", "false", "true", "false", 4},
      {"lines", "false", "false", "false", 4},
      {"beside", "true", "false", "false", 2},
  };
  for (const Layout& layout : layouts) {
    const std::string out = Path(std::string(layout.name) + ".pdf");
    const auto run = Batch(std::string(kComments) + "this.ANsummarize(this, 'in.pdf', 1, false, '" +
                               out + "', undefined, undefined, " + layout.twoUp + ", " +
                               layout.seqNum + ", 0.75, " + layout.noDoc +
                               ", 7, 612, 792, true, 0, -1, "
                               "['RGB', 0.8, 0, 0], 1);\n",
                           "in.pdf");
    ASSERT_EQ(run.status, 0) << layout.name << ": " << run.err;
    const std::string text = CheckedText(out);
    EXPECT_EQ(Pages(out), layout.pages) << layout.name;
    const std::size_t parent = text.find("Widen the left margin");
    const std::size_t first = text.find("First reply to Ana");
    const std::size_t second = text.find("Second reply answering Bo");
    EXPECT_NE(parent, std::string::npos) << layout.name << text;
    EXPECT_LT(parent, first) << layout.name;
    EXPECT_LT(first, second) << layout.name;
    EXPECT_NE(text.find("\u65e5\u672c\u8a9e\u306e\u30b3\u30e1\u30f3\u30c8"), std::string::npos)
        << layout.name << text;
  }
}

TEST_F(SummaryBatchTest, NamesKindsByIntentAndCountsTheCommentsOfThePagesShown) {
  const std::string out = Path("page-one.pdf");
  // Page 1 only: the rectangle, its two replies and a cloud; Ken's note on
  // page 2 is left out, and so from the count.
  const auto run = Batch(std::string(kComments) +
                             "this.addAnnot({ type: 'Polygon', intent: 'PolygonCloud', page: 0,\n"
                             "  vertices: [[200, 200], [300, 200], [250, 300]], author: 'Cy' });\n"
                             "this.ANsummarize(this, 'in.pdf', 1, false, '" +
                             out +
                             "', undefined, undefined, false, false, 1, true, 7, 612, 792, true, "
                             "0, 0, ['RGB', 0.8, 0, 0], 1);\n",
                         "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = CheckedText(out);
  EXPECT_NE(text.find("Cloud"), std::string::npos) << text;
  EXPECT_EQ(text.find("Polygon"), std::string::npos) << text;
  EXPECT_NE(text.find("Summary of 4 comments"), std::string::npos) << text;
}

// "Only the comments shown" leaves out what the comments list's filter
// hides (Ken's note; Ana's thread shows with Bo's reply in it), and so does
// the count; "all comments" lists every one.
TEST_F(SummaryBatchTest, OnlyTheCommentsShownFollowTheFilter) {
  struct Choice {
    const char* name;
    const char* include;
    const char* count;
    bool listsKen;
  };
  for (const Choice& choice : {Choice{"shown", "undefined", "Summary of 3 comments", false},
                               Choice{"all", "7", "Summary of 4 comments", true}}) {
    const std::string out = Path(std::string(choice.name) + ".pdf");
    const auto run = Batch(std::string(kComments) +
                               "this.annotFilter = { Author: { Ana: true } };\n"
                               "this.ANsummarize(this, 'in.pdf', 1, false, '" +
                               out + "', undefined, undefined, false, false, 1, true, " +
                               choice.include + ", 612, 792, true, 0, -1, ['RGB', 0, 0, 0], 1);\n",
                           "in.pdf");
    ASSERT_EQ(run.status, 0) << choice.name << ": " << run.err;
    const std::string text = CheckedText(out);
    EXPECT_NE(text.find("Widen the left margin"), std::string::npos) << choice.name << text;
    EXPECT_NE(text.find("First reply to Ana"), std::string::npos) << choice.name << text;
    EXPECT_EQ(text.find("\u65e5\u672c\u8a9e") != std::string::npos, choice.listsKen)
        << choice.name << text;
    EXPECT_NE(text.find(choice.count), std::string::npos) << choice.name << text;
  }
}

TEST_F(SummaryBatchTest, SummarizeByNameSavesBesideTheDocument) {
  const auto run = Batch(std::string(kComments) + "app.runCommand('Summarize');\n", "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string text = CheckedText(Path("in.summ.pdf"));
  EXPECT_NE(text.find("Widen the left margin"), std::string::npos) << text;
  EXPECT_EQ(Pages(Path("in.summ.pdf")), 4);
}

TEST_F(SummaryBatchTest, DeleteAllByNameDeletesEveryCommentAndSays) {
  const auto run = Batch(std::string(kComments) +
                             "app.runCommand('DeleteAll');\n"
                             "console.log((this.getVidadi() || []).length);\n"
                             "app.runCommand('DeleteAll');\n",
                         "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "0\n");
  EXPECT_NE(run.err.find("Deleted 4 comments."), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("The document has no comments to delete."), std::string::npos) << run.err;
  EXPECT_EQ(Output("qpdf --show-npages '" + Path("out.pdf") + "'"), "2\n");
}

// Thousands of comments on both pages, a tenth of them replies: DeleteAll
// takes every one, the saved file is sound and lists none, and read again it
// has no comment.
TEST_F(SummaryBatchTest, DeleteAllOfThousandsLeavesSoundEmptyPages) {
  const std::string make =
      "for (var i = 0; i < 3000; i++) {\n"
      "  var x = 10 + i % 200;\n"
      "  var c = this.addAnnot({ type: i % 2 ? 'Square' : 'Text', page: i % 3 ? 0 : 1,\n"
      "    rect: [x, 10, x + 30, 40], name: 'c' + i, contents: 'comment ' + i });\n"
      "  if (i % 10 == 9) c.inReplyTo = 'c' + (i - 3);\n"
      "}\n";
  const auto run =
      Batch(make + "app.runCommand('DeleteAll');\n", "in.pdf", {"-o", Path("out.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("Deleted 3000 comments."), std::string::npos) << run.err;
  const std::string out = Path("out.pdf");
  EXPECT_EQ(std::system(("qpdf --check '" + out + "' >/dev/null 2>&1").c_str()), 0);
  QPDF pdf;
  pdf.processFile(out.c_str());
  for (QPDFObjectHandle page : pdf.getAllPages()) {
    QPDFObjectHandle list = page.getKey("/Annots");
    EXPECT_TRUE(list.isNull() || (list.isArray() && list.getArrayNItems() == 0));
  }
  const auto reread = Batch("console.log((this.getVidadi() || []).length);\n", "out.pdf");
  ASSERT_EQ(reread.status, 0) << reread.err;
  EXPECT_EQ(reread.out, "0\n");
}

TEST_F(SummaryBatchTest, ADocumentThatRefusesPrintingIsNotSummarized) {
  // Opened with the user's password, the file refuses printing, and so
  // summaries; the run says so and writes nothing.
  verdant::e2e::WriteEncryptedPdf(Path("in.pdf"), Path("locked.pdf"), "user", "owner");
  Write("password.txt", "user\n");
  const auto run = Batch("app.runCommand('Summarize');\n", "locked.pdf",
                         {"--password-file", Path("password.txt")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the command \"Summarize\" cannot run on this document"),
            std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(Path("locked.summ.pdf")));
}

}  // namespace
