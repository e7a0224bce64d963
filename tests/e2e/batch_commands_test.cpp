// verdant --batch running commands by name: a batch run has no window, so
// commands that need one are disabled, and a name nothing answers to is an
// error. Each failure is the script's file and line and status 1.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"

namespace {

class BatchCommandsTest : public verdant::e2e::BatchFolderTest {
 protected:
  BatchCommandsTest() : BatchFolderTest("commands", 200) {}
};

TEST_F(BatchCommandsTest, UnknownDisabledAndWrongCallsFailClearly) {
  struct Case {
    const char* script;
    const char* why;
  };
  const Case cases[] = {
      {"app.runCommand('Vidadi:NoSuchThing');", "there is no command \"Vidadi:NoSuchThing\""},
      {"app.runCommand('Vidadi:AddComment');", "the command \"Vidadi:AddComment\" is disabled now"},
      {"app.runCommand();", "expects one argument, the name of a command"},
      {"app.runCommand(42);", "expects one argument, the name of a command"},
  };
  for (const Case& c : cases) {
    const verdant::e2e::ProgramRun run = Batch(std::string("\n") + c.script + "\n", "in.pdf");
    EXPECT_EQ(run.status, 1) << c.script;
    EXPECT_NE(run.err.find(Path("script.js") + ":2"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.why), std::string::npos) << run.err;
  }
}

TEST_F(BatchCommandsTest, AScriptCatchesARefusedCommandAndGoesOn) {
  const verdant::e2e::ProgramRun run = Batch(
      "try { app.runCommand('Vidadi:AddComment'); } catch (e) { console.log('refused'); }\n"
      "console.log('went on');\n",
      "in.pdf");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "refused\nwent on\n");
}

}  // namespace
