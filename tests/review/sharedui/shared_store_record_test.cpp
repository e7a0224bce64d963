// A shared-review store outlives the review registry that held its record
// (the registry ends before the stores at shutdown, and may be made again):
// it never reads the gone record, and finds it again by its ID in a new one.
#include <gtest/gtest.h>

#include <string>

#include "host/window/viewer_document.h"
#include "host/window/viewer_window.h"
#include "review/shared/shared_comment_store.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

TEST(SharedStoreRecord, IsLookedUpAgainOnceItsRegistryHasEnded) {
  verdant::testing::OwnUserFolders folders;
  verdant::testing::SamplePdfs samples;
  verdant::testing::ViewerDriver viewer;
  viewer.Open(samples.WithPages(1));
  const PDDoc doc = viewer.window().document()->doc();
  CWorkflowInfo& made = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
  made.SetWorkflowType(WorkflowType::kShared);
  made.SetInt("direction", 1);
  const std::string id = made.GetIDString();
  ASSERT_FALSE(id.empty());

  CAsyncVidadItore store(doc, &made);
  ASSERT_EQ(store.record(), &made);
  CWorkflowMgr::DestroyInstance();  // the record goes with it (written first)
  EXPECT_EQ(store.record(), nullptr);
  // A new registry reads the records back: the store has its record again.
  CWorkflowInfo* again = CWorkflowMgr::GetInstance().FindWorkflowInfoByID(id);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(store.record(), again);
  EXPECT_EQ(store.record()->GetIDString(), id);
  CWorkflowMgr::GetInstance().RemoveWorkflowForDoc(doc, false);
  EXPECT_EQ(store.record(), nullptr);  // removed: the store heard of it
}

}  // namespace
}  // namespace vidadi
