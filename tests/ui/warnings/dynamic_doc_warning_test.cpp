// The dynamic-document warning through the live host, whose alerts are
// answered by a presenter of the test's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "host/runtime/alerts/alert_ops.h"
#include "tests/support/live_host.h"
#include "ui/alerts/alert_builder.h"
#include "ui/warnings/dynamic_doc_warning.h"

namespace vidadi {
namespace {

using verdant::AlertRequest;

class DynamicDocWarningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    verdant::SetAlertPresenter([this](AlertRequest& request) {
      shown.push_back(request);
      request.checked = tick;
      return 1;
    });
  }
  void TearDown() override { verdant::SetAlertPresenter(nullptr); }

  std::vector<AlertRequest> shown;
  bool tick = false;
};

TEST_F(DynamicDocWarningTest, TheNoteIsShownUntilItsBoxIsTicked) {
  const std::string key =
      "Test:dynamicDoc:" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
      std::to_string(reinterpret_cast<std::uintptr_t>(this));
  EXPECT_EQ(ShowDontShowAgainAlert(nullptr, key.c_str(), IDS_DYNAMIC_DOC_COMMENTS_MSG1), 1);
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_NE(shown[0].message.find("Comments cannot be added"), std::string::npos);
  ASSERT_EQ(shown[0].buttons.size(), 1U);
  EXPECT_EQ(shown[0].buttons[0].second, "OK");
  EXPECT_TRUE(shown[0].checkBoxShown);
  EXPECT_EQ(ReadDontShowAgain(key.c_str()), 0) << "an unticked box stores nothing";

  tick = true;
  ShowDontShowAgainAlert(nullptr, key.c_str(), IDS_DYNAMIC_DOC_COMMENTS_MSG1);
  EXPECT_EQ(ReadDontShowAgain(key.c_str()), 1);
  EXPECT_EQ(ShowDontShowAgainAlert(nullptr, key.c_str(), IDS_DYNAMIC_DOC_COMMENTS_MSG1), 1);
  EXPECT_EQ(shown.size(), 2U) << "a silenced note is not shown";
}

TEST_F(DynamicDocWarningTest, NothingStopsACallerWithoutADocumentOrAFormEngine) {
  ASSERT_TRUE(gHost.xfa);
  EXPECT_FALSE(gHost.xfa->IsDynamicDocument(nullptr)) << "this host has no form engine";
  EXPECT_FALSE(WarnIfDynamicDoc(nullptr));
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace vidadi
