// The rich alert through the live host: the record as the script function
// receives it, the answers of its buttons, and its don't-show-again key.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/host/host_tables.h"
#include "host/runtime/alerts/rich_alert_ops.h"
#include "string_ids.h"
#include "tests/support/live_host.h"
#include "ui/alerts/rich_alert.h"

namespace vidadi {
namespace {

using verdant::RichAlertRequest;

// Answers the rich alert in place of the user. Each request is copied into `shown` as it arrived,
// and only then gets its `checked` value. The presenter refers to the fixture's members, so it is
// taken out again in TearDown.
class RichAlertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    verdant::testing::LiveHost();
    verdant::SetRichAlertPresenter([this](RichAlertRequest& request) {
      shown.push_back(request);
      request.checked = tick;
      return chosen;
    });
  }
  void TearDown() override { verdant::SetRichAlertPresenter(nullptr); }

  std::string FreshKey(const char* name) const {
    return std::string("Test:") + name + ":" +
           std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           std::to_string(reinterpret_cast<std::uintptr_t>(this));
  }

  std::vector<RichAlertRequest> shown;
  // The index of the pressed button, counted from 0, unlike the plain alert's numbers from 1. An
  // empty value means that the dialog was closed without a button.
  std::optional<int> chosen = 0;
  bool tick = false;
};

// The default label depends on the button's place: "OK" for the first and "Cancel" for the second.
// Ids that are not set leave their part out, so there is no third button, message, entry header or
// check box.
TEST_F(RichAlertTest, TheScriptGetsTitleEntriesAndTheUsualButtons) {
  // The description only points at the entry, so the entry has to live until the dialog has run.
  const RichAlertEntry entry{.bullet = 1, .textId = IDS_CHECKMARK_TIP};
  RichAlertDesc desc{.titleId = IDS_CHECKMARK_TITLE,
                     .entries = &entry,
                     .entryCount = 1,
                     .button1Id = kUseDefaultLabel,
                     .button2Id = kUseDefaultLabel};
  EXPECT_EQ(RunFancyAlertDialog(desc), kRichAlertOk);
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].title, "Comments List");
  EXPECT_TRUE(shown[0].message.empty());
  ASSERT_EQ(shown[0].entries.size(), 1U);
  EXPECT_TRUE(shown[0].entries[0].bullet);
  EXPECT_TRUE(shown[0].entries[0].header.empty());
  EXPECT_FALSE(shown[0].entries[0].text.empty());
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
  EXPECT_FALSE(shown[0].checkBoxShown);
}

// "Cancel" (index 1) and closing the dialog give the same code, so a caller cannot tell them
// apart. The third button has a code of its own.
TEST_F(RichAlertTest, EachButtonAndClosingAnswerTheirCode) {
  const struct {
    std::optional<int> chosen;
    std::int32_t answer;
  } cases[] = {
      {0, kRichAlertOk}, {1, kRichAlertNone}, {2, kRichAlertOther}, {std::nullopt, kRichAlertNone}};
  for (const auto& one : cases) {
    chosen = one.chosen;
    RichAlertDesc desc{.titleId = IDS_CHECKMARK_TITLE,
                       .button1Id = kUseDefaultLabel,
                       .button2Id = kUseDefaultLabel,
                       .button3Id = IDS_HELP};
    EXPECT_EQ(RunFancyAlertDialog(desc), one.answer);
  }
  EXPECT_EQ(shown.back().buttons.size(), 3U);
}

// The script may also answer in words. "btn3" gives the number at its end, while "btnx" has no
// digit there and counts as no answer, just like "cancel".
TEST_F(RichAlertTest, CodedAnswersGiveTheirDigit) {
  EXPECT_EQ(RichAlertAnswerOf("btn3"), 3);
  EXPECT_EQ(RichAlertAnswerOf("ok"), kRichAlertOk);
  EXPECT_EQ(RichAlertAnswerOf("other"), kRichAlertOther);
  EXPECT_EQ(RichAlertAnswerOf("cancel"), kRichAlertNone);
  EXPECT_EQ(RichAlertAnswerOf("btnx"), kRichAlertNone);
}

TEST_F(RichAlertTest, ATickedBoxKeepsTheAlertAwayAfterwards) {
  const std::string key = FreshKey("rich");
  tick = true;
  RichAlertDesc desc{.titleId = IDS_CHECKMARK_TITLE,
                     .messageId = IDS_CHECKMARK_INFO,
                     .checkBoxLabelId = IDS_DONT_SHOW_AGAIN,
                     .dontShowAgainKey = key.c_str()};
  EXPECT_EQ(RunFancyAlertDialog(desc), kRichAlertOk);
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_TRUE(shown[0].checkBoxShown);
  EXPECT_FALSE(shown[0].checkBoxLabel.empty());
  // The state of the box is written back into the caller's description as well as stored under the
  // key.
  EXPECT_EQ(desc.checkBoxValue, 1);
  EXPECT_EQ(gHost.verdView->GetDontShowAgain(key.c_str()), 1);

  RichAlertDesc again = desc;
  // The copy would otherwise carry over the 1 from the first run. Cleared here, the 1 at the end
  // can only come from the stored answer.
  again.checkBoxValue = 0;
  EXPECT_EQ(RunFancyAlertDialog(again), kRichAlertOk);
  EXPECT_EQ(shown.size(), 1U) << "a ticked box shows nothing more";
  EXPECT_EQ(again.checkBoxValue, 1);
}

}  // namespace
}  // namespace vidadi
