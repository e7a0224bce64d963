// The Report script object: its boxes and columns, a report that has left
// (saved) refusing to be finished again, a saved report readable as any
// new file is, and a failed save saying why.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "batch_folder_test.h"
#include "program_run.h"

namespace {

class ReportObjectTest : public verdant::e2e::BatchFolderTest {
 protected:
  ReportObjectTest() : BatchFolderTest("report", 300) {}
};

TEST_F(ReportObjectTest, ColumnsAndFinishing) {
  const std::string out = Path("report.pdf");
  const mode_t mask = umask(022);
  const auto run = Batch(
      "function number(f) { try { f(); return 'ok'; } catch (e) { return e.number; } }\n"
      "var r = new Report();\n"
      "console.log(r.columns.join(' '));\n"
      "r.columns = [200, 150, 150];\n"
      "console.log(r.columns.join(' '));\n"
      "r.columns = [300, 200, 100];\n"
      "console.log(r.columns.join(' '));\n"
      "r.columns = [];\n"
      "r.outdent(30);\n"
      "var at = r.writeText('Plain text');\n"
      "console.log(r.absIndent, at[0], at[2], at[3], at[1] < at[3]);\n"
      "console.log(number(function () { r.mail(); }));\n"
      "console.log(number(function () { r.save('" +
          out +
          "'); }));\n"
          "console.log(number(function () { r.save('" +
          out +
          "'); }), r.writeText('late'));\n"
          "console.log(number(function () { new Report().save('relative.pdf'); }));\n"
          // A batch run has no printer: the report says so, the program goes on.
          "console.log(number(function () { new Report().print(false); }));\n",
      "in.pdf");
  umask(mask);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "540\n540 150 189\n540 150 189\n-30 36 576 756 true\n10\nok\n14 false\n1\n12\n");
  EXPECT_EQ(std::system(("qpdf --check '" + out + "' >/dev/null 2>&1").c_str()), 0);
  // A saved report is an ordinary new file, as a saved document is.
  EXPECT_EQ(std::filesystem::status(out).permissions(), std::filesystem::perms(0644));
}

TEST_F(ReportObjectTest, AFailedSaveNamesTheFileAndTheReason) {
  const std::string folder = Path("taken.pdf");
  std::filesystem::create_directory(folder);
  const auto run = Batch("try { var r = new Report(); r.writeText('x'); r.save('" + folder +
                             "'); console.log('saved'); }\n"
                             "catch (e) { console.log(e.number, e.message); }\n",
                         "in.pdf");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("12 "), std::string::npos) << run.out;
  EXPECT_NE(
      run.out.find("cannot save the report as " + folder + ": a folder where a file was wanted"),
      std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("host error"), std::string::npos) << run.out;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
