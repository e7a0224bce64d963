// The toolkit suites are acquired once, on first need, and given back for
// good when the host says the toolkits end.
#include <gtest/gtest.h>

#include "core/host/host_error.h"
#include "host/runtime/core/notification_center.h"
#include "host/widgets/toolkit_suites_served.h"
#include "tests/support/live_host.h"
#include "ui/toolkit/toolkit_suites.h"
#include "ui/toolkit/verd_zdm_dialog.h"

namespace {

using namespace vidadi;

class NeverShown : public CVerdZDMDialog {
 public:
  void SetupItems() override {}
  void OnClose() override {}
};

TEST(ToolkitSuites, AcquiredOnceAndGivenBackForGood) {
  verdant::testing::LiveHost();
  constexpr int kServedByThisHost = 11;  // the other rows stay null

  EXPECT_NE(GetZDMItemSuite(), nullptr);
  EXPECT_EQ(HeldToolkitSuiteCount(), kServedByThisHost);
  EnsureToolkitSuites();
  GetZDMDialogSuite();
  EXPECT_EQ(verdant::widgets::OutstandingAcquisitions("ZDM Dialog Suite"), 1);

  verdant::Notify(VerdNotice{.number = VerdNotification::kToolkitsWillEnd});
  EXPECT_EQ(HeldToolkitSuiteCount(), 0);
  for (const char* name : {"ZDM Dialog Suite", "ZDM Item Suite", "QIT Item Suite"})
    EXPECT_EQ(verdant::widgets::OutstandingAcquisitions(name), 0) << name;

  // Never acquired again: getters answer null and dialogs cannot run.
  EXPECT_EQ(GetZDMDialogSuite(), nullptr);
  EXPECT_EQ(verdant::widgets::OutstandingAcquisitions("ZDM Dialog Suite"), 0);
  NeverShown dialog;
  EXPECT_EQ(CatchHostError([&] { CreateZDMDialog(&dialog, false, 10004); }), kErrGeneral);
  IZDMItem none;
  EXPECT_EQ(none.GetText(), u"");  // wrappers do nothing without their suite
}

}  // namespace
