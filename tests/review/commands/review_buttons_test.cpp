// The review buttons of the Commenting toolbar in the real window: each is
// usable only for the documents it acts on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/host/host_tables.h"
#include "host/viewer/menus/host_commands.h"
#include "host/viewer/window/viewer_document.h"
#include "host/viewer/window/viewer_window.h"
#include "review/commands/review_menu_commands.h"
#include "review/commands/review_tool_buttons.h"
#include "review/offline/offline_commands.h"
#include "review/workflow/workflow_info.h"
#include "review/workflow/workflow_mgr.h"
#include "tests/host/document/sample_pdfs.h"
#include "tests/support/own_user_folders.h"
#include "tests/support/viewer_driver.h"

namespace vidadi {
namespace {

namespace fs = std::filesystem;
using verdant::CommandOutcome;
using verdant::RunNamedCommand;

constexpr const char* kWorkOffline = "Vidadi:Tool:WorkOffline";
constexpr const char* kSynchronize = "Vidadi:Tool:SynchronizeComments";

TEST(ReviewButtons, EachButtonServesOnlyTheDocumentsItActsOn) {
  const verdant::testing::OwnUserFolders folders;
  verdant::testing::ViewerDriver viewer;
  verdant::testing::SamplePdfs samples;
  const std::string online = (folders.path() / "plan.pdf").string();
  fs::copy_file(samples.WithPages(1), online);
  const PDDoc doc = viewer.Open(online).document()->doc();

  // A document in no review: none of them.
  EXPECT_FALSE(IsReviewSyncAvailable());
  EXPECT_FALSE(CanGoBackOnline(doc));
  EXPECT_FALSE(IsReceivedEmailReview(doc));
  EXPECT_EQ(RunNamedCommand(kWorkOffline), CommandOutcome::kDisabled);
  EXPECT_EQ(RunNamedCommand(kSynchronize), CommandOutcome::kDisabled);

  // An e-mail review the user received: Send Comments; synchronising is
  // for reviews whose comments a store keeps.
  CWorkflowInfo& info = CWorkflowMgr::GetInstance().AddWorkflowForDoc(doc, false);
  info.SetWorkflowType(WorkflowType::kEmail);
  info.SetInt("direction", 1);
  EXPECT_TRUE(IsReceivedEmailReview(doc));
  EXPECT_FALSE(IsReviewSyncAvailable());
  EXPECT_EQ(RunNamedCommand(kSynchronize), CommandOutcome::kDisabled);

  // Its offline copy can go back online; the review document cannot.
  const std::string copy = (folders.path() / "plan offline.pdf").string();
  ASSERT_EQ(SaveOfflineCopyAt(doc, copy), 0);
  EXPECT_FALSE(CanGoBackOnline(doc));
  const PDDoc local = viewer.Open(copy).document()->doc();
  EXPECT_TRUE(CanGoBackOnline(local));
  EXPECT_FALSE(IsReviewSyncAvailable());
}

}  // namespace
}  // namespace vidadi
