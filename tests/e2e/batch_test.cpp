// verdant --batch: console output, exit statuses, errors with file and line,
// the time limit, documents opened by scripts, and saving with -o.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"

namespace {

using verdant::e2e::RunProgram;
using verdant::e2e::VerdantProgram;
namespace fs = std::filesystem;

class BatchTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchTest() : BatchFolderTest("batch", 200) {}

  verdant::e2e::ProgramRun Batch(const std::string& script, std::vector<std::string> more = {}) {
    return BatchFolderTest::Batch(script, "in.pdf", std::move(more));
  }
};

TEST_F(BatchTest, RunsTheScriptOverTheDocumentAsABatchEvent) {
  // console.log joins its arguments with spaces, which gives "pages 2". app.selectTool exists as a
  // function even here; only calling it fails without a window.
  const auto run = Batch(
      "console.log('pages', this.pageCount);\n"
      "console.log(event.type + '/' + event.name, typeof app.selectTool);\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "pages 2\nBatch/Exec function\n");
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists(folder_ / "out.pdf"));  // nothing saved without -o
}

TEST_F(BatchTest, FailuresAreOneLineWithFileAndLine) {
  struct Case {
    const char* script;
    const char* expected;  // on standard error, after the script's path
  };
  // Line numbers count from 1 and include leading empty lines, so two line breaks before the bad
  // text give :3.
  const Case cases[] = {
      {"var a = 1;\nnoSuchFunction();\n", ":2: ReferenceError"},
      {"\n\nthis is not a script", ":3: SyntaxError"},
      {"app.openDocument('/no/such/file.pdf');", ":1: Error: "},
      {"\napp.selectTool('Hand');", ":2: Error: choosing the tool \"Hand\": there is no window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto run = Batch(c.script);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(Path("script.js") + c.expected), std::string::npos) << run.err;
  }
}

TEST_F(BatchTest, AnEndlessLoopStopsAtTheTimeLimit) {
  // The program inherits this variable from the test process. It is removed straight after the run
  // so that later tests in the process get the usual limit.
  setenv("VERDANT_SCRIPT_TIME_LIMIT", "1", 1);
  const auto run = Batch("while (true) {}");
  unsetenv("VERDANT_SCRIPT_TIME_LIMIT");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("script.js"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("ran longer than 1 seconds"), std::string::npos) << run.err;
}

TEST_F(BatchTest, SavesOnlyWithOutputAndOpensOtherDocuments) {
  const std::string other = Path("in.pdf");
  // The script opens the input a second time beside the running document, so 2 + 2 pages print 4.
  const auto run = Batch(
      "var d = app.openDocument('" + other + "');\nconsole.log(d.pageCount + this.pageCount);",
      {"-o", Path("out.pdf"), "--yes"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "4\n");
  ASSERT_TRUE(fs::exists(folder_ / "out.pdf"));
  const std::string check = "qpdf --check " + Path("out.pdf") + " >/dev/null 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0);
}

TEST_F(BatchTest, WrongUsageAndMissingFiles) {
  // These script and PDF names are not created here, so status 2 rather than 1 shows that
  // arguments are checked before files are opened. The third list ends in -o without a path, and
  // the fourth has an unknown option.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--batch"},
                                               {"--batch", "only.js"},
                                               {"--batch", "a.js", "b.pdf", "-o"},
                                               {"--batch", "a.js", "b.pdf", "--frob"}}) {
    const auto run = RunProgram(VerdantProgram(), args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
  const auto noScript =
      RunProgram(VerdantProgram(), {"--batch", Path("missing.js"), Path("in.pdf")});
  EXPECT_EQ(noScript.status, 1);
  EXPECT_NE(noScript.err.find("missing.js"), std::string::npos) << noScript.err;
  const auto badInput =
      RunProgram(VerdantProgram(), {"--batch", Write("ok.js", "1"), Path("none.pdf")});
  EXPECT_EQ(badInput.status, 1);
  EXPECT_NE(badInput.err.find("none.pdf"), std::string::npos) << badInput.err;
}

}  // namespace
