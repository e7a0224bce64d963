// The workflow registry of this copy of the program and the records file
// that another copy (verdant --batch) writes: records the other copy added
// or removed are taken in, and writing from here keeps the other's records.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "review/workflow/workflow_mgr.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;

class Counter : public CWorkflowMgr::CWorkflowMgrObserver {
 public:
  void OnWorkflowsChanged() override { ++changed; }
  void OnRecordRemoved(CWorkflowInfo&) override { ++removed; }
  int changed = 0;
  int removed = 0;
};

class WorkflowCopiesTest : public verdant::e2e::BatchFolderTest {
 protected:
  WorkflowCopiesTest() : BatchFolderTest("workflow-copies", 300) {
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    // A second document of its own identity.
    const auto made = verdant::e2e::RunProgram(
        "/usr/bin/qpdf", {"--empty", "--pages", Path("in.pdf"), "--", Path("other.pdf")});
    EXPECT_EQ(made.status, 0) << made.err;
  }
  ~WorkflowCopiesTest() override {
    CWorkflowMgr::DestroyInstance();
    unsetenv("XDG_CONFIG_HOME");
  }

  /// Runs the other copy, a second after the last write so that the
  /// file's time tells the versions apart.
  verdant::e2e::ProgramRun OtherCopy(const std::string& script, const std::string& input) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    return Batch(script, input);
  }

  std::string RecordsText() const {
    std::ifstream in(folder_ / "config" / "verdant" / "Collab" / "Workflows");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(WorkflowCopiesTest, RecordsAnotherCopyWroteAreTakenInAndKeptOnWriting) {
  verdant::testing::LiveHost();
  const auto first = OtherCopy("Collab.registerReview(this, 'lead@example.org');\n", "in.pdf");
  ASSERT_EQ(first.status, 0) << first.err;

  CWorkflowMgr::DestroyInstance();
  CWorkflowMgr& mgr = CWorkflowMgr::GetInstance();
  ASSERT_EQ(mgr.RecordCount(), 1u);
  Counter counter;
  mgr.AddObserver(&counter);
  EXPECT_FALSE(mgr.ReloadIfChangedOnDisk()) << "nothing changed yet";

  // The other copy ends the first review and starts one of another document.
  const auto second = OtherCopy("Collab.unregisterReview(this);\n", "in.pdf");
  ASSERT_EQ(second.status, 0) << second.err;
  const auto third = Batch("Collab.registerReview(this, 'other@example.org');\n", "other.pdf");
  ASSERT_EQ(third.status, 0) << third.err;

  ASSERT_TRUE(mgr.ReloadIfChangedOnDisk());
  EXPECT_EQ(mgr.RecordCount(), 1u);
  EXPECT_EQ(counter.removed, 1);
  EXPECT_EQ(counter.changed, 1) << "one change told for the whole reload";
  mgr.EnumWorkflows([&](CWorkflowInfo& info) {
    info.SetString("folder", "FiledByThisCopy");
    return true;
  });

  // Meanwhile the other copy starts a review of in.pdf again; writing from
  // here keeps it beside this copy's change.
  const auto fourth = OtherCopy("Collab.registerReview(this, 'lead@example.org');\n", "in.pdf");
  ASSERT_EQ(fourth.status, 0) << fourth.err;
  mgr.Flush();
  EXPECT_EQ(mgr.RecordCount(), 2u);
  EXPECT_NE(RecordsText().find("FiledByThisCopy"), std::string::npos);
  mgr.RemoveObserver(&counter);
  const auto check = Batch("console.log(Collab.isEmailReview(this));\n", "in.pdf");
  EXPECT_EQ(check.out, "true\n") << check.err;
}

}  // namespace
}  // namespace vidadi
