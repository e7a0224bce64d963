// A reviewed document saved under a new name keeps its review: the record
// moves to the new file, as the window's Save As saves (through the
// document-model table's save, which the registry follows).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/host/host_tables.h"
#include "host/document/model/model_document.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/e2e/batch_folder_test.h"
#include "tests/e2e/program_run.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

class WorkflowSaveTest : public verdant::e2e::BatchFolderTest {
 protected:
  WorkflowSaveTest() : BatchFolderTest("workflow-save", 300) {
    setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
  }
  ~WorkflowSaveTest() override {
    CWorkflowMgr::DestroyInstance();
    unsetenv("XDG_CONFIG_HOME");
  }

  void Save(PDDoc doc, const std::string& name, std::uint32_t flags) {
    const std::string path = Path(name);
    const PDDocSaveParams params{sizeof(PDDocSaveParams), flags, path.c_str()};
    gHost.pdModel->SaveDocWithParams(doc, &params);
  }
  std::string IsReview(const std::string& name) {
    const auto run =
        Batch("console.log(Collab.isEmailReview(this), this.Collab.reviewersEmail);\n", name);
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  }
};

TEST_F(WorkflowSaveTest, TheRecordFollowsASaveUnderANewNameButNotACopy) {
  verdant::testing::LiveHost();
  const auto made =
      Batch("Collab.registerReview(this, 'lead@example.org', undefined, 'a@x.org');\n", "in.pdf");
  ASSERT_EQ(made.status, 0) << made.err;

  CWorkflowMgr::DestroyInstance();
  const PDDoc doc = verdant::OpenDocument(Path("in.pdf"));
  CWorkflowMgr& mgr = CWorkflowMgr::GetInstance();
  ASSERT_NE(mgr.FindWorkflowInfo(doc, false), nullptr);

  // A copy leaves the document, and so its record, as they were.
  Save(doc, "copy.pdf", kPDSaveCopy);
  ASSERT_NE(mgr.FindWorkflowInfo(doc, false), nullptr);

  Save(doc, "renamed.pdf", 0);
  CWorkflowInfo* moved = mgr.FindWorkflowInfo(doc, false);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->GetString("to").value_or(""), "a@x.org");
  EXPECT_EQ(mgr.RecordCount(), 1u);
  mgr.Flush();
  gHost.pdModel->CloseDoc(doc);
  CWorkflowMgr::DestroyInstance();

  EXPECT_EQ(IsReview("renamed.pdf"), "true a@x.org\n");
  EXPECT_EQ(IsReview("in.pdf"), "false undefined\n") << "no proxy was there, so none is made";
}

}  // namespace
}  // namespace vidadi
