// Without a window the tables answer truthfully: no active tool, and
// choosing one fails.
#include <gtest/gtest.h>

#include "handlers/viewer/vx_mgr.h"
#include "tests/handlers/viewer/test_pin_tool.h"
#include "tests/support/live_host.h"

namespace vidadi {
namespace {

TEST(ViewerToolsWithoutWindow, NoActiveToolAndChoosingFails) {
  // Comes before the tool is built, because the tool's constructor already registers it.
  verdant::testing::LiveHost();
  testing::TestPinTool tool("TestBatch");
  EXPECT_EQ(CVXMgr::Instance()->FindTool(tool.Record()), &tool);
  EXPECT_EQ(gHost.verdView->GetActiveTool(), nullptr);
  EXPECT_FALSE(tool.IsActive());
  EXPECT_EQ(CatchHostError([&] { tool.ActivateTool(ToolChoice::kThisTool, ToolKeep::kOneUse); }),
            kErrGeneral);
  // The failed activation leaves the registration in place, so the record still yields its type.
  EXPECT_EQ(gHost.verdView->ToolType(tool.Record()), tool.GetType());

  // Never registered, with only its size filled in: both calls below must refuse it with
  // kErrBadParameter, whereas the registered tool above fails with kErrGeneral.
  VerdToolRecord stranger{};
  stranger.size = sizeof stranger;
  EXPECT_EQ(CatchHostError([&] { gHost.verdView->SetActiveTool(&stranger, false); }),
            kErrBadParameter);
  EXPECT_EQ(CatchHostError([&] { gHost.verdView->ToolType(&stranger); }), kErrBadParameter);
}

}  // namespace
}  // namespace vidadi
